#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine::skeletal {

class Skeleton;

/// A keyed value: rotation offset in x; translation offset or scale factor in x, y; colour in
/// x, y, z, w. A stepped key holds its value until the next key instead of blending toward it.
struct Keyframe {
    float time = 0.0f;
    glm::vec4 value{0.0f};
    bool stepped = false;
};

/// The keys of one property, in ascending time.
struct Timeline {
    enum class Kind { Rotate, Translate, Scale, Color };
    Kind kind = Kind::Rotate;
    int target = 0;  // bone index for bone timelines, slot index for colour
    std::vector<Keyframe> keys;

    /// The value at `time`: the first key's before it, the last key's after it, linear between.
    glm::vec4 Sample(float time) const;
};

/// Attachment changes of one slot; an empty name hides the slot.
struct AttachmentTimeline {
    int slot = 0;
    std::vector<std::pair<float, std::string>> keys;
};

/// An event keyed into an animation.
struct EventKey {
    float time = 0.0f;
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

/// A named, keyed animation of a skeleton's bones and slots.
class Animation {
public:
    std::string m_name;
    float m_duration = 0.0f;  // the last key's time
    std::vector<Timeline> m_timelines;
    std::vector<AttachmentTimeline> m_attachments;
    std::vector<EventKey> m_events;  // ascending time

    /// Poses the skeleton at `time` (seconds into the animation) over its current pose:
    /// rotations and translations add to the setup pose, scales multiply it, colours and
    /// attachments replace.
    void Apply(Skeleton& skeleton, float time) const;
};

}  // namespace engine::skeletal
