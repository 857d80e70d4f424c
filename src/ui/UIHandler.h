#pragma once

#include <typeindex>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Fields.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/ui/UIPage.h"

/// The toolkit's UI root (not the game's HUD, Tamprig::UIHandler): knows every page (its direct
/// children), keeps the navigation stack and the enabled pages in drawing order, hands out
/// ever-growing sorting orders, lets touches reach pages down to the topmost modal one, and
/// plays the button click sound. Kept across scene loads.
///
/// Page classes are matched exactly (typeid), so a page is not found through a base class.
class UIHandler : public engine::Component {
public:
    static engine::Ref<UIHandler> _instanceT;
    static UIHandler* I() { return _instanceT.Get(); }

    /// Element i is the page on the root's child i.
    std::vector<engine::Ref<UIPage>> m_menus;
    /// The last element is the current page.
    std::vector<engine::Ref<UIPage>> m_menuStack;
    /// Last sorting order handed out; only grows.
    int m_nSortingOrder = 0;
    /// Topmost enabled page after the last enable or disable.
    engine::Ref<UIPage> m_lasMenu;
    /// Enabled pages, highest sorting order first.
    std::vector<engine::Ref<UIPage>> m_activedMenus;
    /// Plays the click sound.
    engine::Ref<engine::AudioSource> m_audio;
    VINTREL_FIELDS(UIHandler, m_nSortingOrder, m_audio)

    int SortingOrder() const { return m_nSortingOrder; }
    void SetSortingOrder(int order) { m_nSortingOrder = order; }
    const std::vector<engine::Ref<UIPage>>& ActivedMenus() const { return m_activedMenus; }

    UIPage* GetMenu(std::type_index menuType) const;
    template <class T>
    T* GetMenu() const {
        engine::SceneObject* obj = GetMenuObj(typeid(T));
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    /// Only pages on the stack are found, searched from the bottom.
    template <class T>
    T* GetUIPage() const {
        for (const auto& page : m_menuStack)
            if (page && typeid(*page.Get()) == typeid(T)) return static_cast<T*>(page.Get());
        return nullptr;
    }
    engine::SceneObject* GetMenuObj(std::type_index menuType) const;
    bool IsMenuShowing(std::type_index menuType) const;
    bool IsMenuNotShowing(std::type_index menuType) const { return !IsMenuShowing(menuType); }
    bool IsMenuEnabled(std::type_index menuType) const;
    UIPage* GetCurrMenu() const;
    bool IsCurrMenu(std::type_index menuType) const;

    /// Closes the current page and opens the page of that class on top of the stack
    /// (emptying the stack first, or replacing the current page on it).
    void GotoMenu(std::type_index menuType, bool bReplaceStack, bool bReplaceLast);
    void GotoMenu(UIPage* gotoPage, bool bReplaceStack);
    /// Hides every page and opens page nIndex modulo the page count, off the stack.
    void GotoMenu(int nIndex);
    void PopMenu();
    void HideAllMenus();
    void ClearMenuStack() { m_menuStack.clear(); }
    /// Raises the counter and gives it to the page, whatever the page's own order.
    void UpdateSortingOrder(std::type_index menuType);
    void Show(std::type_index menuType, bool bShow);
    void Enable(std::type_index menuType, bool bEnable);

    /// Reports from UIPage::Enable.
    void OnMenuEnable(UIPage* menu);
    void OnMenuDisable(UIPage* menu);
    bool HaveModalNode() const;
    /// Whether a press at `screen_point` (pixels, origin bottom-left) belongs to the open
    /// pages rather than to what lies below them: a modal page is open, or the point lands on
    /// an element an open page's raycaster would hit, blocking backgrounds included.
    bool TakesPressAt(glm::vec2 screen_point) const;

    /// The click sound, when there is a handler with an audio source and sound is on.
    static void ButtonClicked();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void CheckNull();
    /// To the top of the drawing order, shown and enabled (its enable steps run again).
    void Raise(UIPage& page);
    void Open(UIPage& page);
};
