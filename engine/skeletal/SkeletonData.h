#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Result.h"
#include "engine/skeletal/Animation.h"

namespace engine::skeletal {

/// A bone's setup pose, relative to its parent: position in units, rotation in degrees.
struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    glm::vec2 position{0.0f};
    float rotation = 0.0f;
    glm::vec2 scale{1.0f};
};

/// A picture a slot can show, placed relative to the slot's bone.
struct AttachmentData {
    std::string sprite;  // resource path
    glm::vec2 position{0.0f};
    float rotation = 0.0f;
    glm::vec2 scale{1.0f};
};

/// A drawing place on a bone; the slots' order is the drawing order, back to front.
struct SlotData {
    std::string name;
    int bone = 0;
    glm::vec4 color{1.0f};
    std::string attachment;  // shown in the setup pose; empty for none
    std::map<std::string, AttachmentData, std::less<>> attachments;
};

/// A skeleton asset: bones, slots and animations.
///
/// JSON form:
///   {"bones": [{"name": "root"}, {"name": "head", "parent": "root", "x": 0, "y": 1,
///               "rotation": 0, "scaleX": 1, "scaleY": 1}],
///    "slots": [{"name": "head", "bone": "head", "color": "#ffffffff", "attachment": "head",
///               "attachments": {"head": {"sprite": "Art/Sheep/head", "x": 0, "y": 0}}}],
///    "animations": {"idle": {
///        "bones": {"head": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 10, "curve": "stepped"}],
///                           "translate": [{"time": 0, "x": 0, "y": 0}], "scale": [{"time": 0, "x": 1, "y": 1}]}},
///        "slots": {"head": {"color": [{"time": 0, "color": "#ff0000ff"}], "attachment": [{"time": 0.2, "name": ""}]}},
///        "events": [{"time": 0.3, "name": "step", "int": 0, "float": 0, "string": ""}]}}}
class SkeletonData {
public:
    std::vector<BoneData> m_bones;
    std::vector<SlotData> m_slots;
    std::vector<Animation> m_animations;

    /// Reads the JSON form; when it is malformed, the error names the element and key.
    static Result<SkeletonData> Parse(const nlohmann::json& json);

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

}  // namespace engine::skeletal
