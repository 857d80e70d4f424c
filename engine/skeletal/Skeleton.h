#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/skeletal/SkeletonData.h"

namespace engine::skeletal {

/// One posed instance of a skeleton asset: each bone's local pose and world matrix, each
/// slot's colour and attachment, and a tint over the whole character.
class Skeleton {
public:
    struct Bone {
        glm::vec2 position{0.0f};
        float rotation = 0.0f;  // degrees
        glm::vec2 scale{1.0f};
        glm::mat3 world{1.0f};  // skeleton space, from the last UpdateWorldTransform

        void AddRotation(float degrees) { rotation += degrees; }
        void AddTranslation(const glm::vec2& offset) { position += offset; }
        void MultiplyScale(const glm::vec2& factor) { scale *= factor; }
    };
    struct Slot {
        glm::vec4 color{1.0f};
        std::string attachment;  // empty: shows nothing
    };

    explicit Skeleton(SkeletonDataPtr data);

    const SkeletonData& GetData() const { return *m_data; }
    Bone& GetBone(int index) { return m_bones.at(static_cast<std::size_t>(index)); }
    const Bone& GetBone(int index) const { return m_bones.at(static_cast<std::size_t>(index)); }
    Slot& GetSlot(int index) { return m_slots.at(static_cast<std::size_t>(index)); }
    const Slot& GetSlot(int index) const { return m_slots.at(static_cast<std::size_t>(index)); }
    std::size_t GetSlotCount() const { return m_slots.size(); }

    const glm::vec4& GetColor() const { return m_color; }
    void SetColor(const glm::vec4& color) { m_color = color; }

    /// Bones, slot colours and attachments back to the asset's setup pose (the tint stays).
    void SetToSetupPose();
    /// Composes the bones' local poses down the hierarchy.
    void UpdateWorldTransform();
    /// Skeleton space of an attachment of a slot: its bone's world matrix times its own placement.
    glm::mat3 GetAttachmentMatrix(int slot, const AttachmentData& attachment) const;

    /// A 2D affine matrix of a translation, a rotation in degrees and a scale.
    static glm::mat3 Compose(const glm::vec2& position, float degrees, const glm::vec2& scale);

private:
    SkeletonDataPtr m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    glm::vec4 m_color{1.0f};
};

}  // namespace engine::skeletal
