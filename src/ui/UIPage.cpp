#include "src/ui/UIPage.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "src/motion/Math.h"
#include "src/ui/UIHandler.h"

VINTREL_COMPONENT(UIPage)

void UIPage::SetUp(bool editor) {
    PreSet::SetUp(editor);
    if (!m_canvasGroup || editor) m_canvasGroup.Reset(GetComponent<engine::CanvasGroup>());
    if (!m_canvas || editor) m_canvas.Reset(GetComponent<engine::Canvas>());
    if (!m_darkBG || editor)
        if (const engine::SceneObject* panel = GetObject().FindChild("DarkPanel"))
            m_darkBG.Reset(panel->GetComponent<engine::Image>());
    if (m_moveUIs.empty() || editor) {
        m_moveUIs.clear();
        for (UIMovHelper* mover : GetComponentsInChildren<UIMovHelper>(false)) m_moveUIs.emplace_back(mover);
    }
    if (m_buttons.empty() || editor) {
        m_buttons.clear();
        for (engine::Button* button : GetComponentsInChildren<engine::Button>(true)) m_buttons.emplace_back(button);
    }
    if (!m_raycaster || editor) m_raycaster.Reset(GetComponent<RadiusRaycaster>());
}

void UIPage::OnCreate() {
    PreSet::OnCreate();
    m_fTransitionFactor = 0.0f;
    if (m_canvasGroup) m_canvasGroup->SetAlpha(0.0f);
    Enable(false);
    Show(false);
    UpdateButtonOnClickedListenter(false);
    if (m_dontUseRaycaster) DisableRaycaster();
}

void UIPage::OnValidate() {
    if (!m_validate) return;
    m_validate = false;
    SetUp(true);
}

void UIPage::Show(bool bShow) { GetObject().SetActive(bShow); }

bool UIPage::IsEnabled() const { return m_canvasGroup && m_canvasGroup->GetBlocksRaycasts(); }

void UIPage::Enable(bool bEnable) {
    if (m_canvasGroup) m_canvasGroup->SetBlocksRaycasts(bEnable);
    if (bEnable) {
        GetObject().SetActive(true);
        m_timer = 0.0f;
    }
    for (const auto& ref : m_moveUIs) {
        UIMovHelper* mover = ref.Get();
        if (!mover) continue;
        mover->m_bHide = !bEnable;
        if (bEnable) mover->ResetMe();
    }
    UIHandler* handler = UIHandler::I();
    if (bEnable) {
        UpdateSortingOrder();
        if (handler) handler->OnMenuEnable(this);
    } else if (handler) {
        handler->OnMenuDisable(this);
    }
}

void UIPage::OnUpdate() {
    const engine::Time& time = GetWorld().GetTime();
    StepPage(time.DeltaTime(), time.TimeScale());
}

void UIPage::StepPage(float fadeDeltaTime, float fadeTimeScale) {
    const bool enabled = IsEnabled();
    m_fTransitionFactor = Vask::Math::SmoothDamp(m_fTransitionFactor, enabled ? 1.0f : 0.0f, m_fVelocity,
                                                 m_fSmoothDampTime * fadeTimeScale, fadeDeltaTime);
    if (enabled && m_fTransitionFactor > BACK_KEY_FACTOR && !m_dontUseRaycaster && engine::Input::Of(GetWorld()).IsBackDown())
        OnBackButtonDown();
    // Keeps drawing while it fades; gone in the first frame the fade is nearly done.
    if (!enabled && m_fTransitionFactor < HIDE_FACTOR) Show(false);
    if (m_canvasGroup) m_canvasGroup->SetAlpha(m_fTransitionFactor);
    for (const auto& ref : m_moveUIs)
        if (UIMovHelper* mover = ref.Get()) mover->OnUpdate(fadeDeltaTime);
    m_timer += GetWorld().GetTime().DeltaTime();
}

void UIPage::SetSortingOrder(int order) {
    if (m_canvas) m_canvas->SetSortingOrder(order);
}

int UIPage::GetSortingOrder() const { return m_canvas ? m_canvas->GetSortingOrder() : 0; }

void UIPage::UpdateSortingOrder() {
    if (GetSortingOrder() == MAX_SORTING_ORDER || m_dontChangeOrder) return;
    UIHandler* handler = UIHandler::I();
    if (!handler) return;
    ++handler->m_nSortingOrder;
    SetSortingOrder(handler->m_nSortingOrder);
}

void UIPage::EnableRaycaster() {
    if (m_dontUseRaycaster || !m_raycaster) return;
    m_raycaster->SetEnabled(true);
}

void UIPage::DisableRaycaster() {
    if (m_raycaster) m_raycaster->SetEnabled(false);
}

bool UIPage::IsModalUI() const {
    if (m_dontUseRaycaster) return false;
    return m_darkBG && m_darkBG->IsRaycastTarget();
}

void UIPage::OnButtonClicked(engine::Button* button) {
    GetWorld().GetLog().Info(button ? button->GetObject().GetName() : std::string("(no button)"));
    UIHandler::ButtonClicked();
}

void UIPage::OnMessageReceiver(MB mbSent, const std::string& id) {
    (void)mbSent;
    (void)id;
}

void UIPage::OnBackButtonDown() { UIHandler::ButtonClicked(); }

void UIPage::UpdateButtonOnClickedListenter(bool reset) {
    if (reset || m_buttons.empty()) {
        m_buttons.clear();
        for (engine::Button* button : GetComponentsInChildren<engine::Button>(true)) m_buttons.emplace_back(button);
    }
    const engine::Ref<UIPage> self(this);
    for (const auto& ref : m_buttons) {
        engine::Button* button = ref.Get();
        if (!button) continue;
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener([self, ref] {
            if (UIPage* page = self.Get()) page->OnButtonClicked(ref.Get());
        });
    }
}

int UIPage::SortingOrderSort(const UIPage* m1, const UIPage* m2) {
    if (m1 == m2) return 0;
    const int s1 = m1 ? m1->GetSortingOrder() : 0;
    const int s2 = m2 ? m2->GetSortingOrder() : 0;
    return s1 > s2 ? -1 : s1 < s2 ? 1 : 0;
}

bool UIPage::IsName(const engine::Button* b, std::string_view bname) { return b && b->GetObject().GetName() == bname; }
