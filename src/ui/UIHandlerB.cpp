#include "src/ui/UIHandlerB.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/ui/PageList.h"

VINTREL_COMPONENT(UIHandlerB)

engine::Ref<UIHandlerB> UIHandlerB::_instance;

UIHandlerB::State& UIHandlerB::GetState() { return engine::World::Current()->GetState<State>(); }
int UIHandlerB::SortingOrder() { return GetState().m_nSortingOrder; }
void UIHandlerB::SetSortingOrder(int order) { GetState().m_nSortingOrder = order; }

void UIHandlerB::OnCreate() {
    if (I() && I() != this) {
        GetWorld().Destroy(GetObject());
        return;
    }
    _instance.Reset(this);
    GetWorld().KeepAcrossSceneLoads(GetObject());
}

void UIHandlerB::OnStart() {
    const engine::SceneObject& root = GetObject();
    if (m_menus.empty())
        for (std::size_t i = 0; i < root.GetChildCount(); ++i) m_menus.emplace_back(root.GetChild(i).GetComponent<UIPage>());
    for (std::size_t i = 0; i < m_menus.size(); ++i)
        if (m_menus[i]) m_menus[i]->SetIndex(static_cast<int>(i));
}

void UIHandlerB::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

UIPage* UIHandlerB::GetMenu(std::type_index menuType) const { return PageList::FindByType(m_menus, menuType); }

engine::SceneObject* UIHandlerB::GetMenuObj(std::type_index menuType) const {
    UIPage* page = GetMenu(menuType);
    return page ? &page->GetObject() : nullptr;
}

bool UIHandlerB::IsMenuShowing(std::type_index menuType) const {
    const engine::SceneObject* obj = GetMenuObj(menuType);
    return obj && obj->IsActiveSelf();
}

bool UIHandlerB::IsMenuEnabled(std::type_index menuType) const {
    return PageList::FindByType(m_activedMenus, menuType) != nullptr;
}

// Destroyed pages are never dropped here; handles to them read as none and are passed over.
UIPage* UIHandlerB::GetCurrMenu() const { return m_menuStack.empty() ? nullptr : m_menuStack.back().Get(); }

bool UIHandlerB::IsCurrMenu(std::type_index menuType) const {
    const UIPage* curr = GetCurrMenu();
    return curr && std::type_index(typeid(*curr)) == menuType;
}

void UIHandlerB::GotoMenu(std::type_index menuType, bool bReplaceStack, bool bReplaceLast) {
    UIPage* target = GetMenu(menuType);
    if (!target) return;
    UIPage* curr = GetCurrMenu();
    if (bReplaceStack) m_menuStack.clear();
    else if (curr && bReplaceLast) m_menuStack.pop_back();
    if (curr) curr->Enable(false);
    target->UpdateSortingOrder();
    target->Show(false);
    target->Enable(true);
    target->Show(true);
    PageList::Remove(m_menuStack, target);
    m_menuStack.emplace_back(target);
}

void UIHandlerB::GotoMenu(int nIndex) {
    HideAllMenus();
    if (m_menus.empty() || nIndex < 0) return;
    UIPage* page = m_menus[static_cast<std::size_t>(nIndex) % m_menus.size()].Get();
    if (!page) return;
    page->Show(true);
    page->Enable(true);
}

void UIHandlerB::PopMenu() {
    if (UIPage* curr = GetCurrMenu()) {
        curr->Enable(false);
        m_menuStack.pop_back();
    }
    if (UIPage* next = GetCurrMenu()) next->Enable(true);
}

void UIHandlerB::HideAllMenus() {
    for (const auto& page : m_menus)
        if (page) page->Show(false);
}

void UIHandlerB::UpdateSortingOrder(std::type_index menuType) {
    UIPage* page = GetMenu(menuType);
    if (!page) return;
    ++GetState().m_nSortingOrder;
    page->SetSortingOrder(GetState().m_nSortingOrder);
}

void UIHandlerB::Show(std::type_index menuType, bool bShow) {
    if (UIPage* page = GetMenu(menuType)) page->Show(bShow);
}

void UIHandlerB::Enable(std::type_index menuType, bool bEnable) {
    if (UIPage* page = GetMenu(menuType)) page->Enable(bEnable);
}

void UIHandlerB::OnMenuEnable(UIPage* menu) {
    if (!menu) return;
    PageList::OnEnabled(m_activedMenus, *menu, m_lasMenu);
}

void UIHandlerB::OnMenuDisable(UIPage* menu) {
    if (!menu) return;
    PageList::OnDisabled(m_activedMenus, *menu, m_lasMenu);
}
