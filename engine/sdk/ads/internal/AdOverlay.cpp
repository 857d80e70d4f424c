#include "engine/sdk/ads/internal/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/sdk/ads/internal/AdNetworkCore.h"
#include "engine/sdk/ads/internal/AdSlot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ads {

namespace {

RectTransform& Place(SceneObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto& rect = static_cast<RectTransform&>(object.GetTransform());
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Text& AddText(World& world, SceneObject& parent, const char* name, std::string text, float size, glm::vec2 position) {
    SceneObject& object = world.CreateObject(name, &parent);
    Text& label = object.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor({1, 1, 1, 1});
    label.SetRaycastTarget(false);
    Place(object, {0.5f, 0.5f}, position, {960, size * 1.6f});
    return label;
}

const char* FormatTitle(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "Rewarded video";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::AppOpen: return "App open";
        case AdFormat::Banner: break;
    }
    return "Banner";
}

}  // namespace

AdOverlay& AdOverlay::Create(World& world, std::weak_ptr<AdNetworkCore> core, std::shared_ptr<AdSlot> slot, const Plan& plan) {
    SceneObject& root = world.CreateObject("AdOverlay");
    world.KeepAcrossSceneLoads(root);
    AdOverlay& overlay = root.AddComponent<AdOverlay>();
    overlay.m_core = std::move(core);
    overlay.m_slot = std::move(slot);
    overlay.m_plan = plan;
    // Another activity on a phone: the game gets no input until the advert is gone.
    Input::Of(world).BeginCapture();
    overlay.Build();
    return overlay;
}

void AdOverlay::Build() {
    World& world = GetWorld();
    SceneObject& root = GetObject();
    root.AddComponent<Canvas>().SetSortingOrder(SORTING_ORDER);
    root.AddComponent<GraphicRaycaster>();
    // The close button needs an event system; a world without one (a bare scene) gets its own.
    if (!EventSystem::GetCurrent(world)) world.CreateObject("AdEventSystem", &root).AddComponent<EventSystem>();

    SceneObject& backdrop = world.CreateObject("AdBackdrop", &root);
    backdrop.AddComponent<Image>().SetColor({0.08f, 0.09f, 0.12f, 1.0f});
    auto& backdrop_rect = static_cast<RectTransform&>(backdrop.GetTransform());
    backdrop_rect.SetAnchorMin({0, 0});
    backdrop_rect.SetAnchorMax({1, 1});
    backdrop_rect.SetSizeDelta({0, 0});

    AddText(world, root, "AdTitle", "Test advert", 96, {0, 320});
    AddText(world, root, "AdFormat", FormatTitle(m_slot->GetFormat()), 56, {0, 180});
    m_countdown = &AddText(world, root, "AdCountdown", "", 160, {0, -120});
    ShowRemaining();

    SceneObject& close = world.CreateObject(CLOSE_BUTTON, &root);
    close.AddComponent<Image>().SetColor({0.85f, 0.85f, 0.88f, 1.0f});
    close.AddComponent<Button>().OnClick().AddListener([this] { Close(); });
    Place(close, {1, 1}, {-40, -40}, {220, 120});
    Text& label = AddText(world, close, "AdCloseLabel", "Close", 48, {0, 0});
    label.SetColor({0.1f, 0.1f, 0.12f, 1.0f});
    Place(label.GetObject(), {0.5f, 0.5f}, {0, 0}, {220, 120});
}

double AdOverlay::GetRemainingSeconds() const { return std::max(0.0, m_plan.seconds - m_elapsed); }

void AdOverlay::ShowRemaining() {
    if (Text* text = m_countdown.Get()) text->SetText(std::to_string(static_cast<int>(std::ceil(GetRemainingSeconds()))));
}

void AdOverlay::OnUpdate() {
    if (m_closed) return;
    m_elapsed += GetWorld().GetTime().UnscaledDeltaTime();
    ShowRemaining();
    // Closing early never waits for the end, however long "early" was set.
    if (m_plan.viewer == ViewerMode::Close && m_elapsed >= std::min(m_plan.early_close_seconds, m_plan.seconds)) return Close();
    if (!m_over && m_elapsed >= m_plan.seconds) {
        m_over = true;
        if (auto core = m_core.lock()) core->CountdownEnded(m_slot);
        if (m_plan.viewer == ViewerMode::Watch) Close();
    }
}

void AdOverlay::Close() {
    if (m_closed) return;
    Finish();
    GetWorld().Destroy(GetObject());
}

void AdOverlay::Finish() {
    m_closed = true;
    Input::Of(GetWorld()).EndCapture();
    if (auto core = m_core.lock()) core->OverlayClosed(m_slot, m_over);
}

void AdOverlay::OnDestroy() {
    // Taken down from outside (a scene reset, the world ending): the game must not stay frozen.
    if (!m_closed) Finish();
}

}  // namespace engine::ads
