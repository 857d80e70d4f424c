#include "engine/skeletal/Animation.h"

#include "engine/skeletal/Skeleton.h"

namespace engine::skeletal {

glm::vec4 Timeline::Sample(float time) const {
    if (keys.empty()) return glm::vec4(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& next = keys[i];
        if (time >= next.time) continue;
        const Keyframe& prev = keys[i - 1];
        if (prev.stepped) return prev.value;
        const float span = next.time - prev.time;
        const float t = span > 0.0f ? (time - prev.time) / span : 1.0f;
        return prev.value + (next.value - prev.value) * t;
    }
    return keys.back().value;
}

void Animation::Apply(Skeleton& skeleton, float time) const {
    for (const Timeline& timeline : m_timelines) {
        const glm::vec4 v = timeline.Sample(time);
        switch (timeline.kind) {
            case Timeline::Kind::Rotate: skeleton.GetBone(timeline.target).AddRotation(v.x); break;
            case Timeline::Kind::Translate: skeleton.GetBone(timeline.target).AddTranslation({v.x, v.y}); break;
            case Timeline::Kind::Scale: skeleton.GetBone(timeline.target).MultiplyScale({v.x, v.y}); break;
            case Timeline::Kind::Color: skeleton.GetSlot(timeline.target).color = v; break;
        }
    }
    for (const AttachmentTimeline& timeline : m_attachments) {
        const std::string* name = nullptr;
        for (const auto& [key_time, key_name] : timeline.keys)
            if (key_time <= time) name = &key_name;  // before the first key the setup attachment stays
        if (name) skeleton.GetSlot(timeline.slot).attachment = *name;
    }
}

}  // namespace engine::skeletal
