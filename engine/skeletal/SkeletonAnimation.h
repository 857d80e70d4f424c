#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/skeletal/AnimationState.h"
#include "engine/skeletal/Skeleton.h"

namespace engine {

class SpriteRenderer;

/// A character animated by bones: loads its skeleton asset when created, advances its
/// animation state every frame by the frame time times its own time scale, and draws its
/// slots back to front through sprite renderers under a "Slots" child, all in this
/// component's sorting layer and order (equal keys draw in child order, which is slot order).
class SkeletonAnimation : public Component {
public:
    /// Resource path of the skeleton's JSON asset.
    std::string m_skeletonDataAsset;
    /// Playback speed of the whole character; 0 holds it still.
    float m_timeScale = 1.0f;
    /// Played on track 0 when the component is created (none when empty).
    std::string m_animationName;
    bool m_loop = true;
    std::string m_sortingLayerName = "Default";
    int m_sortingOrder = 0;
    VINTREL_FIELDS(SkeletonAnimation, m_skeletonDataAsset, m_timeScale, m_animationName, m_loop, m_sortingLayerName,
                   m_sortingOrder)

    /// Nothing until the component has been created with a skeleton asset that loads.
    skeletal::Skeleton* GetSkeleton() const { return m_skeleton.get(); }
    skeletal::AnimationState* GetAnimationState() const { return m_state.get(); }

    const std::string& GetSortingLayerName() const { return m_sortingLayerName; }
    void SetSortingLayerName(std::string name) { m_sortingLayerName = std::move(name); }
    int GetSortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    /// Loads `data` in place of the asset (tests and tools build skeletons in code).
    void Initialize(skeletal::SkeletonDataPtr data);
    /// Poses the skeleton from its state and brings the slot renderers in line.
    void Refresh();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    SpriteRenderer& SlotRenderer(std::size_t slot);
    SpritePtr AttachmentSprite(const skeletal::AttachmentData& attachment);

    std::unique_ptr<skeletal::Skeleton> m_skeleton;
    std::unique_ptr<skeletal::AnimationState> m_state;
    Ref<SceneObject> m_slotRoot;
    std::vector<Ref<SpriteRenderer>> m_slotRenderers;
    std::map<std::string, SpritePtr, std::less<>> m_sprites;  // by resource path, nullptr when missing
};

}  // namespace engine
