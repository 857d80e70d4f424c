#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "src/ui/MB.h"
#include "src/ui/PreSet.h"
#include "src/ui/RadiusRaycaster.h"
#include "src/ui/UIMovHelper.h"

/// Base of every toolkit page: a direct child of the UI root (UIHandler) with its own canvas,
/// canvas group and RadiusRaycaster.
///
/// Two switches: shown (the object is active) and enabled (the canvas group takes touches).
/// An enabled page fades in and takes touches; a disabled page stops taking touches at once,
/// fades out and switches its object off once the fade is nearly done. All buttons under the
/// page report to OnButtonClicked, told apart by the button object's name.
class UIPage : public PreSet {
public:
    static constexpr int MAX_SORTING_ORDER = 32767;
    /// A disabled page switches its object off once its factor falls below this.
    static constexpr float HIDE_FACTOR = 0.01f;
    /// The back key acts only on a page shown more than this.
    static constexpr float BACK_KEY_FACTOR = 0.9f;

    /// Authoring toggle: the next validation clears it and collects the references again.
    bool m_validate = false;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    /// The image on the direct child "DarkPanel": a page whose panel catches touches is modal.
    engine::Ref<engine::Image> m_darkBG;
    /// Sliding elements: hidden with the page, reset when it opens, stepped by it every frame.
    std::vector<engine::Ref<UIMovHelper>> m_moveUIs;
    std::vector<engine::Ref<engine::Button>> m_buttons;
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<RadiusRaycaster> m_raycaster;
    /// Never takes touches through its raycaster, never modal, ignores the back key.
    bool m_dontUseRaycaster = false;
    /// Keeps the sorting order set in the template.
    bool m_dontChangeOrder = false;
    /// 0 hidden .. 1 fully shown; the canvas group's opacity.
    float m_fTransitionFactor = 0.0f;
    float m_fVelocity = 0.0f;
    /// Seconds of the fade's smoothing.
    float m_fSmoothDampTime = 0.15f;
    /// Position among the UI root's children.
    int m_index = -1;
    /// Scaled seconds since the page was last enabled.
    float m_timer = 0.0f;
    VINTREL_FIELDS(UIPage, m_validate, m_canvasGroup, m_darkBG, m_moveUIs, m_buttons, m_canvas, m_raycaster, m_dontUseRaycaster,
                   m_dontChangeOrder, m_fTransitionFactor, m_fVelocity, m_fSmoothDampTime, m_index, m_timer)

    float TransitionFactor() const { return m_fTransitionFactor; }

    void SetUp(bool editor) override;
    /// Sets the page object active or inactive.
    void Show(bool bShow);
    /// Opens (fades in, takes touches, draws on top) or closes the page.
    virtual void Enable(bool bEnable);
    /// The canvas group's input flag.
    bool IsEnabled() const;
    void SetSortingOrder(int order);
    /// 0 without a canvas.
    int GetSortingOrder() const;
    /// Draws the page on top with the UI root's next sorting order, unless the page keeps its own.
    void UpdateSortingOrder();
    void EnableRaycaster();
    void DisableRaycaster();
    virtual bool IsModalUI() const;
    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    /// Base: logs the button's name and plays the click sound. Overrides call it first.
    virtual void OnButtonClicked(engine::Button* button);
    /// A message box this page opened answers here.
    virtual void OnMessageReceiver(MB mbSent, const std::string& id);
    /// Gives every button under the page exactly one click listener: this page's OnButtonClicked.
    void UpdateButtonOnClickedListenter(bool reset);
    /// Authoring validation (see m_validate).
    void OnValidate();

    /// Highest sorting order first: -1 when m1's is greater, 1 when smaller, else 0.
    static int SortingOrderSort(const UIPage* m1, const UIPage* m2);
    static bool IsName(const engine::Button* b, std::string_view bname);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    /// The page step with the fade and the sliding elements advanced by this frame time and
    /// time scale (the frame's scaled ones in OnUpdate); `m_timer` always counts scaled time.
    void StepPage(float fadeDeltaTime, float fadeTimeScale);
    virtual void OnBackButtonDown();
};
