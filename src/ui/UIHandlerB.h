#pragma once

#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/ui/UIPage.h"

/// A simpler page handler with UIHandler's stack operations: no click sound, no modal query,
/// and it never drops destroyed pages. Pages report enabling only to UIHandler, so this one's
/// active list follows only direct calls of its OnMenuEnable / OnMenuDisable.
class UIHandlerB : public engine::Component {
public:
    static engine::Ref<UIHandlerB> _instance;
    static UIHandlerB* I() { return _instance.Get(); }

    /// Built from the root's children when the handler starts, if the template left it empty.
    std::vector<engine::Ref<UIPage>> m_menus;
    std::vector<engine::Ref<UIPage>> m_menuStack;
    engine::Ref<UIPage> m_lasMenu;
    std::vector<engine::Ref<UIPage>> m_activedMenus;
    VINTREL_FIELDS(UIHandlerB, m_menus)

    /// The counter is shared by every UIHandlerB of the run.
    static int SortingOrder();
    static void SetSortingOrder(int order);
    const std::vector<engine::Ref<UIPage>>& ActivedMenus() const { return m_activedMenus; }

    UIPage* GetMenu(std::type_index menuType) const;
    template <class T>
    T* GetMenu() const {
        engine::SceneObject* obj = GetMenuObj(typeid(T));
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    engine::SceneObject* GetMenuObj(std::type_index menuType) const;
    bool IsMenuShowing(std::type_index menuType) const;
    bool IsMenuNotShowing(std::type_index menuType) const { return !IsMenuShowing(menuType); }
    bool IsMenuEnabled(std::type_index menuType) const;
    UIPage* GetCurrMenu() const;
    bool IsCurrMenu(std::type_index menuType) const;

    void GotoMenu(std::type_index menuType, bool bReplaceStack, bool bReplaceLast);
    void GotoMenu(int nIndex);
    /// Closes the current page and only enables the one below (no reordering).
    void PopMenu();
    /// Only switches every page's object off.
    void HideAllMenus();
    void UpdateSortingOrder(std::type_index menuType);
    void Show(std::type_index menuType, bool bShow);
    void Enable(std::type_index menuType, bool bEnable);
    void OnMenuEnable(UIPage* menu);
    void OnMenuDisable(UIPage* menu);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    struct State {
        int m_nSortingOrder = 0;
    };
    static State& GetState();
};
