#include "engine/skeletal/SkeletonAnimation.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

constexpr const char* SLOT_ROOT_NAME = "Slots";

}  // namespace

void SkeletonAnimation::OnCreate() {
    if (m_skeleton || m_skeletonDataAsset.empty()) return;
    Resources& resources = engine::Resources::Of(GetWorld());
    const auto json = resources.LoadJson(m_skeletonDataAsset);
    if (!json.Ok()) {
        GetWorld().GetLog().Error("[SkeletonAnimation] " + GetObject().GetPath() + ": skeleton \"" + m_skeletonDataAsset +
                                  "\" did not load: " + (resources.Exists(m_skeletonDataAsset) ? json.Error() : "missing"));
        return;
    }
    auto data = skeletal::SkeletonData::Parse(json.Value());
    if (!data.Ok()) {
        GetWorld().GetLog().Error("[SkeletonAnimation] " + GetObject().GetPath() + ": skeleton \"" + m_skeletonDataAsset +
                                  "\": " + data.Error());
        return;
    }
    Initialize(std::make_shared<const skeletal::SkeletonData>(std::move(data).Value()));
}

void SkeletonAnimation::Initialize(skeletal::SkeletonDataPtr data) {
    m_skeleton = std::make_unique<skeletal::Skeleton>(data);
    m_state = std::make_unique<skeletal::AnimationState>(data);
    m_slotRenderers.clear();
    if (!m_animationName.empty() && !m_state->SetAnimation(0, m_animationName, m_loop))
        GetWorld().GetLog().Error("[SkeletonAnimation] " + GetObject().GetPath() + ": no animation \"" + m_animationName + "\"");
    Refresh();
}

void SkeletonAnimation::OnUpdate() {
    if (!m_state) return;
    m_state->Update(GetWorld().GetTime().DeltaTime() * m_timeScale);
    Refresh();
}

void SkeletonAnimation::Refresh() {
    if (!m_skeleton) return;
    m_state->Apply(*m_skeleton);
    const skeletal::SkeletonData& data = m_skeleton->GetData();
    for (std::size_t i = 0; i < m_skeleton->GetSlotCount(); ++i) {
        SpriteRenderer& renderer = SlotRenderer(i);
        const skeletal::Skeleton::Slot& slot = m_skeleton->GetSlot(static_cast<int>(i));
        const auto found = data.m_slots[i].attachments.find(slot.attachment);
        if (found == data.m_slots[i].attachments.end()) {
            renderer.SetSprite(nullptr);
            continue;
        }
        const glm::mat3 m = m_skeleton->GetAttachmentMatrix(static_cast<int>(i), found->second);
        // A bone chain of rotations and scales; shear, if any, is dropped.
        const glm::vec2 x_axis(m[0]);
        const glm::vec2 y_axis(m[1]);
        const float det = x_axis.x * y_axis.y - x_axis.y * y_axis.x;
        const float sx = glm::length(x_axis);
        const float sy = det < 0.0f ? -glm::length(y_axis) : glm::length(y_axis);
        Transform& t = renderer.GetTransform();
        t.SetLocalPosition({m[2].x, m[2].y, 0.0f});
        t.SetLocalEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(x_axis.y, x_axis.x))});
        t.SetLocalScale({sx, sy, 1.0f});
        renderer.SetSprite(AttachmentSprite(found->second));
        renderer.SetColor(m_skeleton->GetColor() * slot.color);
        renderer.SetSortingLayerName(m_sortingLayerName);
        renderer.SetSortingOrder(m_sortingOrder);
    }
}

SpriteRenderer& SkeletonAnimation::SlotRenderer(std::size_t slot) {
    if (!m_slotRoot) {
        SceneObject* existing = GetObject().FindChild(SLOT_ROOT_NAME);  // a clone brings its own
        m_slotRoot.Reset(existing ? existing : &GetWorld().CreateObject(SLOT_ROOT_NAME, &GetObject()));
    }
    if (m_slotRenderers.size() <= slot) m_slotRenderers.resize(m_skeleton->GetSlotCount());
    if (!m_slotRenderers[slot]) {
        const std::string& name = m_skeleton->GetData().m_slots[slot].name;
        SceneObject* object = m_slotRoot->FindChild(name);
        if (!object) object = &GetWorld().CreateObject(name, m_slotRoot.Get());
        object->SetSiblingIndex(slot);
        SpriteRenderer* renderer = object->GetComponent<SpriteRenderer>();
        if (!renderer) renderer = &object->AddComponent<SpriteRenderer>();
        m_slotRenderers[slot].Reset(renderer);
    }
    return *m_slotRenderers[slot];
}

SpritePtr SkeletonAnimation::AttachmentSprite(const skeletal::AttachmentData& attachment) {
    const auto cached = m_sprites.find(attachment.sprite);
    if (cached != m_sprites.end()) return cached->second;
    const auto loaded = engine::Resources::Of(GetWorld()).LoadSprite(attachment.sprite);
    if (!loaded.Ok())
        GetWorld().GetLog().Error("[SkeletonAnimation] " + GetObject().GetPath() + ": sprite \"" + attachment.sprite +
                                  "\" did not load: " + loaded.Error());
    const SpritePtr sprite = loaded.ValueOr(nullptr);
    m_sprites.emplace(attachment.sprite, sprite);
    return sprite;
}

}  // namespace engine

VINTREL_COMPONENT(engine::SkeletonAnimation)
