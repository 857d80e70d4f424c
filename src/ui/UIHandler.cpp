#include "src/ui/UIHandler.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "src/audio/VaskMusicSave.h"
#include "src/ui/PageList.h"

VINTREL_COMPONENT(UIHandler)

engine::Ref<UIHandler> UIHandler::_instanceT;

void UIHandler::OnCreate() {
    if (I() && I() != this) {
        GetWorld().Destroy(GetObject());
        return;
    }
    _instanceT.Reset(this);
    GetWorld().KeepAcrossSceneLoads(GetObject());
    m_audio.Reset(GetComponent<engine::AudioSource>());
    m_menus.clear();
    const engine::SceneObject& root = GetObject();
    for (std::size_t i = 0; i < root.GetChildCount(); ++i) {
        UIPage* page = root.GetChild(i).GetComponent<UIPage>();
        m_menus.emplace_back(page);
        if (page) page->SetIndex(static_cast<int>(i));
    }
}

void UIHandler::OnStart() { _instanceT.Reset(this); }

void UIHandler::CheckNull() {
    PageList::DropDestroyed(m_activedMenus);
    PageList::DropDestroyed(m_menuStack);
}

UIPage* UIHandler::GetMenu(std::type_index menuType) const { return PageList::FindByType(m_menus, menuType); }

engine::SceneObject* UIHandler::GetMenuObj(std::type_index menuType) const {
    UIPage* page = GetMenu(menuType);
    return page ? &page->GetObject() : nullptr;
}

bool UIHandler::IsMenuShowing(std::type_index menuType) const {
    const engine::SceneObject* obj = GetMenuObj(menuType);
    return obj && obj->IsActiveSelf();
}

bool UIHandler::IsMenuEnabled(std::type_index menuType) const {
    return PageList::FindByType(m_activedMenus, menuType) != nullptr;
}

UIPage* UIHandler::GetCurrMenu() const { return m_menuStack.empty() ? nullptr : m_menuStack.back().Get(); }

bool UIHandler::IsCurrMenu(std::type_index menuType) const {
    const UIPage* curr = GetCurrMenu();
    return curr && std::type_index(typeid(*curr)) == menuType;
}

// Switching the object off and on again makes everything under it that runs when it becomes
// enabled run again; Enable(true) raises the sorting order a second time.
void UIHandler::Raise(UIPage& page) {
    page.UpdateSortingOrder();
    page.Show(false);
    page.Enable(true);
    page.Show(true);
}

void UIHandler::Open(UIPage& page) {
    Raise(page);
    PageList::Remove(m_menuStack, &page);
    m_menuStack.emplace_back(&page);
}

void UIHandler::GotoMenu(std::type_index menuType, bool bReplaceStack, bool bReplaceLast) {
    UIPage* target = GetMenu(menuType);
    if (!target) return;
    CheckNull();
    UIPage* curr = GetCurrMenu();
    if (bReplaceStack) m_menuStack.clear();
    else if (curr && bReplaceLast) m_menuStack.pop_back();
    if (curr) curr->Enable(false);
    Open(*target);
}

void UIHandler::GotoMenu(UIPage* gotoPage, bool bReplaceStack) {
    if (!gotoPage) return;
    CheckNull();
    if (UIPage* curr = GetCurrMenu()) curr->Enable(false);
    if (bReplaceStack) m_menuStack.clear();
    Open(*gotoPage);
}

void UIHandler::GotoMenu(int nIndex) {
    CheckNull();
    HideAllMenus();
    if (m_menus.empty() || nIndex < 0) return;
    UIPage* page = m_menus[static_cast<std::size_t>(nIndex) % m_menus.size()].Get();
    if (!page) return;
    page->Show(true);
    page->Enable(true);
}

void UIHandler::PopMenu() {
    if (m_menuStack.empty()) return;
    CheckNull();
    if (m_menuStack.empty()) return;
    m_menuStack.back()->Enable(false);
    m_menuStack.pop_back();
    if (m_menuStack.empty()) return;
    Raise(*m_menuStack.back());
}

void UIHandler::HideAllMenus() {
    for (const auto& ref : m_menus) {
        UIPage* page = ref.Get();
        if (!page) continue;
        page->Enable(false);
        page->Show(false);
    }
    m_menuStack.clear();
}

void UIHandler::UpdateSortingOrder(std::type_index menuType) {
    UIPage* page = GetMenu(menuType);
    if (!page) return;
    ++m_nSortingOrder;
    page->SetSortingOrder(m_nSortingOrder);
}

void UIHandler::Show(std::type_index menuType, bool bShow) {
    if (UIPage* page = GetMenu(menuType)) page->Show(bShow);
}

void UIHandler::Enable(std::type_index menuType, bool bEnable) {
    if (UIPage* page = GetMenu(menuType)) page->Enable(bEnable);
}

void UIHandler::OnMenuEnable(UIPage* menu) {
    if (!menu) return;
    CheckNull();
    PageList::OnEnabled(m_activedMenus, *menu, m_lasMenu);
}

void UIHandler::OnMenuDisable(UIPage* menu) {
    if (!menu) return;
    CheckNull();
    PageList::OnDisabled(m_activedMenus, *menu, m_lasMenu);
}

bool UIHandler::HaveModalNode() const {
    for (const auto& page : m_activedMenus)
        if (page && page->IsModalUI()) return true;
    return false;
}

bool UIHandler::TakesPressAt(glm::vec2 screen_point) const {
    if (HaveModalNode()) return true;
    engine::PointerEventData event;
    event.position = screen_point;
    std::vector<engine::RaycastResult> hits;
    for (const auto& page : m_activedMenus) {
        RadiusRaycaster* raycaster = page ? page->m_raycaster.Get() : nullptr;
        if (!raycaster || !raycaster->IsActiveAndEnabled()) continue;
        raycaster->RaycastManual(event, hits);
        if (!hits.empty()) return true;
    }
    return false;
}

void UIHandler::ButtonClicked() {
    UIHandler* handler = I();
    if (!handler || !handler->m_audio || !Vask::VaskMusicSave::SoundIsOn()) return;
    handler->m_audio->Play();
}
