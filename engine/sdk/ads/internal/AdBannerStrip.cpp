#include "engine/sdk/ads/internal/AdBannerStrip.h"

#include "engine/core/World.h"
#include "engine/sdk/ads/internal/AdSlot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ads {

namespace {

// Anchor (and pivot) of each position, in the screen's 0..1 square.
glm::vec2 AnchorOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top: return {0.5f, 1.0f};
        case BannerPosition::Bottom: return {0.5f, 0.0f};
        case BannerPosition::TopLeft: return {0.0f, 1.0f};
        case BannerPosition::TopRight: return {1.0f, 1.0f};
        case BannerPosition::BottomLeft: return {0.0f, 0.0f};
        case BannerPosition::BottomRight: return {1.0f, 0.0f};
        case BannerPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 0.0f};
}

bool SpansWidth(BannerPosition position) {
    return position == BannerPosition::Top || position == BannerPosition::Bottom || position == BannerPosition::Center;
}

}  // namespace

AdBannerStrip& AdBannerStrip::Create(World& world, std::shared_ptr<AdSlot> slot) {
    SceneObject& root = world.CreateObject("AdBanner");
    world.KeepAcrossSceneLoads(root);
    AdBannerStrip& strip = root.AddComponent<AdBannerStrip>();
    strip.m_slot = slot;
    strip.m_position = slot->bannerPosition;
    strip.Build();
    return strip;
}

void AdBannerStrip::Build() {
    World& world = GetWorld();
    Canvas& canvas = GetObject().AddComponent<Canvas>();
    canvas.SetSortingOrder(SORTING_ORDER);
    // Screen pixels: a banner's size is given in them.
    canvas.m_scaleWithScreenSize = false;

    SceneObject& strip = world.CreateObject(STRIP, &GetObject());
    Image& image = strip.AddComponent<Image>();
    image.SetColor({0.96f, 0.84f, 0.32f, 1.0f});
    image.SetRaycastTarget(false);
    SceneObject& label_object = world.CreateObject("AdBannerLabel", &strip);
    Text& label = label_object.AddComponent<Text>();
    label.SetText("Test advert");
    label.SetFontSize(24);
    label.SetColor({0.1f, 0.1f, 0.12f, 1.0f});
    label.SetRaycastTarget(false);
    auto& label_rect = static_cast<RectTransform&>(label_object.GetTransform());
    label_rect.SetAnchorMin({0, 0});
    label_rect.SetAnchorMax({1, 1});
    label_rect.SetSizeDelta({0, 0});
    strip.SetActive(false);
    m_strip = &strip;
}

void AdBannerStrip::Layout(BannerPosition position) {
    SceneObject* strip = m_strip.Get();
    auto slot = m_slot.lock();
    if (!strip || !slot) return;
    auto& rect = static_cast<RectTransform&>(strip->GetTransform());
    const glm::vec2 anchor = AnchorOf(position);
    const bool spans = SpansWidth(position);
    rect.SetAnchorMin({spans ? 0.0f : anchor.x, anchor.y});
    rect.SetAnchorMax({spans ? 1.0f : anchor.x, anchor.y});
    rect.SetPivot(anchor);
    rect.SetSizeDelta({spans ? 0.0f : static_cast<float>(slot->bannerSize.width), static_cast<float>(slot->bannerSize.height)});
    rect.SetAnchoredPosition({0, 0});
    m_position = position;
    m_laidOut = true;
}

void AdBannerStrip::OnLateUpdate() {
    auto slot = m_slot.lock();
    SceneObject* strip = m_strip.Get();
    if (!slot || !strip) return;
    if (!m_laidOut || slot->bannerPosition != m_position) Layout(slot->bannerPosition);
    const bool visible = slot->bannerShown && slot->IsLoaded();
    if (strip->IsActiveSelf() != visible) strip->SetActive(visible);
}

}  // namespace engine::ads
