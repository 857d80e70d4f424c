#include "engine/skeletal/Skeleton.h"

#include <cmath>
#include <stdexcept>

namespace engine::skeletal {

Skeleton::Skeleton(SkeletonDataPtr data) : m_data(std::move(data)) {
    if (!m_data) throw std::invalid_argument("Skeleton needs its asset");
    m_bones.resize(m_data->m_bones.size());
    m_slots.resize(m_data->m_slots.size());
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        const BoneData& setup = m_data->m_bones[i];
        m_bones[i].position = setup.position;
        m_bones[i].rotation = setup.rotation;
        m_bones[i].scale = setup.scale;
    }
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].color = m_data->m_slots[i].color;
        m_slots[i].attachment = m_data->m_slots[i].attachment;
    }
}

void Skeleton::UpdateWorldTransform() {
    // Parents come before their children in the asset, so one pass suffices.
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        Bone& bone = m_bones[i];
        const glm::mat3 local = Compose(bone.position, bone.rotation, bone.scale);
        const int parent = m_data->m_bones[i].parent;
        bone.world = parent < 0 ? local : m_bones[static_cast<std::size_t>(parent)].world * local;
    }
}

glm::mat3 Skeleton::GetAttachmentMatrix(int slot, const AttachmentData& attachment) const {
    const int bone = m_data->m_slots.at(static_cast<std::size_t>(slot)).bone;
    return GetBone(bone).world * Compose(attachment.position, attachment.rotation, attachment.scale);
}

glm::mat3 Skeleton::Compose(const glm::vec2& position, float degrees, const glm::vec2& scale) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r);
    const float s = std::sin(r);
    // Column-major: the x and y axes rotated and scaled, then the translation.
    return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0.0f), glm::vec3(-s * scale.y, c * scale.y, 0.0f),
                     glm::vec3(position, 1.0f));
}

}  // namespace engine::skeletal
