#include "engine/skeletal/SkeletonData.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"

namespace engine::skeletal {

namespace {

/// A malformed element; caught at the top and turned into the error text.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float Number(const nlohmann::json& j, const char* key, float fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw ParseError(where + ": \"" + key + "\" must be a number");
    return j[key].get<float>();
}

std::string Text(const nlohmann::json& j, const char* key, const std::string& where, bool required) {
    if (!j.contains(key)) {
        if (required) throw ParseError(where + ": \"" + key + "\" is missing");
        return {};
    }
    if (!j[key].is_string()) throw ParseError(where + ": \"" + key + "\" must be a string");
    return j[key].get<std::string>();
}

glm::vec4 Colour(const nlohmann::json& j, const char* key, const std::string& where) {
    glm::vec4 c{1.0f};
    if (!j.contains(key)) return c;
    if (!j[key].is_string() || !detail::ParseHexColor(j[key].get<std::string>(), c))
        throw ParseError(where + ": \"" + key + "\" must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return c;
}

const nlohmann::json& Member(const nlohmann::json& j, const char* key, nlohmann::json::value_t type, const std::string& where) {
    static const nlohmann::json EMPTY_ARRAY = nlohmann::json::array();
    static const nlohmann::json EMPTY_OBJECT = nlohmann::json::object();
    if (!j.contains(key)) return type == nlohmann::json::value_t::array ? EMPTY_ARRAY : EMPTY_OBJECT;
    if (j[key].type() != type)
        throw ParseError(where + ": \"" + key + "\" must be " +
                         (type == nlohmann::json::value_t::array ? "an array" : "an object"));
    return j[key];
}

void ReadBones(const nlohmann::json& json, SkeletonData& data) {
    const auto& bones = Member(json, "bones", nlohmann::json::value_t::array, "skeleton");
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const auto& b = bones[i];
        std::string where = "bone " + std::to_string(i);
        if (!b.is_object()) throw ParseError(where + " must be an object");
        BoneData bone;
        bone.name = Text(b, "name", where, true);
        where = "bone \"" + bone.name + "\"";
        if (data.FindBone(bone.name) >= 0) throw ParseError(where + " is defined twice");
        if (const std::string parent = Text(b, "parent", where, false); !parent.empty()) {
            bone.parent = data.FindBone(parent);
            if (bone.parent < 0) throw ParseError(where + ": parent \"" + parent + "\" is not an earlier bone");
        }
        bone.position = {Number(b, "x", 0, where), Number(b, "y", 0, where)};
        bone.rotation = Number(b, "rotation", 0, where);
        bone.scale = {Number(b, "scaleX", 1, where), Number(b, "scaleY", 1, where)};
        data.m_bones.push_back(std::move(bone));
    }
    if (data.m_bones.empty()) throw ParseError("skeleton has no bones");
}

void ReadSlots(const nlohmann::json& json, SkeletonData& data) {
    const auto& slots = Member(json, "slots", nlohmann::json::value_t::array, "skeleton");
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& s = slots[i];
        std::string where = "slot " + std::to_string(i);
        if (!s.is_object()) throw ParseError(where + " must be an object");
        SlotData slot;
        slot.name = Text(s, "name", where, true);
        where = "slot \"" + slot.name + "\"";
        if (data.FindSlot(slot.name) >= 0) throw ParseError(where + " is defined twice");
        const std::string bone = Text(s, "bone", where, true);
        slot.bone = data.FindBone(bone);
        if (slot.bone < 0) throw ParseError(where + ": bone \"" + bone + "\" does not exist");
        slot.color = Colour(s, "color", where);
        for (const auto& [name, a] : Member(s, "attachments", nlohmann::json::value_t::object, where).items()) {
            const std::string at = where + ", attachment \"" + name + "\"";
            if (!a.is_object()) throw ParseError(at + " must be an object");
            AttachmentData attachment;
            attachment.sprite = Text(a, "sprite", at, true);
            attachment.position = {Number(a, "x", 0, at), Number(a, "y", 0, at)};
            attachment.rotation = Number(a, "rotation", 0, at);
            attachment.scale = {Number(a, "scaleX", 1, at), Number(a, "scaleY", 1, at)};
            slot.attachments.emplace(name, std::move(attachment));
        }
        slot.attachment = Text(s, "attachment", where, false);
        if (!slot.attachment.empty() && !slot.attachments.contains(slot.attachment))
            throw ParseError(where + ": attachment \"" + slot.attachment + "\" is not one of its attachments");
        data.m_slots.push_back(std::move(slot));
    }
}

float KeyTime(const nlohmann::json& key, float previous, const std::string& where) {
    if (!key.is_object()) throw ParseError(where + " must be an object");
    const float time = Number(key, "time", 0, where);
    if (time < 0 || time < previous) throw ParseError(where + ": \"time\" must not be negative or go back");
    return time;
}

Timeline ReadTimeline(const nlohmann::json& keys, Timeline::Kind kind, int target, const std::string& where) {
    if (!keys.is_array()) throw ParseError(where + " must be an array of keys");
    Timeline timeline{kind, target, {}};
    float previous = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto& k = keys[i];
        const std::string at = where + " key " + std::to_string(i);
        Keyframe key;
        key.time = previous = KeyTime(k, previous, at);
        switch (kind) {
            case Timeline::Kind::Rotate: key.value.x = Number(k, "angle", 0, at); break;
            case Timeline::Kind::Translate: key.value = {Number(k, "x", 0, at), Number(k, "y", 0, at), 0, 0}; break;
            case Timeline::Kind::Scale: key.value = {Number(k, "x", 1, at), Number(k, "y", 1, at), 0, 0}; break;
            case Timeline::Kind::Color: key.value = Colour(k, "color", at); break;
        }
        const std::string curve = Text(k, "curve", at, false);
        if (!curve.empty() && curve != "linear" && curve != "stepped")
            throw ParseError(at + ": \"curve\" must be \"linear\" or \"stepped\"");
        key.stepped = curve == "stepped";
        timeline.keys.push_back(key);
    }
    return timeline;
}

void ReadBoneTimelines(const nlohmann::json& a, const SkeletonData& data, Animation& anim, const std::string& where) {
    static constexpr std::pair<const char*, Timeline::Kind> KINDS[] = {
        {"rotate", Timeline::Kind::Rotate}, {"translate", Timeline::Kind::Translate}, {"scale", Timeline::Kind::Scale}};
    for (const auto& [bone_name, props] : Member(a, "bones", nlohmann::json::value_t::object, where).items()) {
        const int bone = data.FindBone(bone_name);
        const std::string at = where + ", bone \"" + bone_name + "\"";
        if (bone < 0) throw ParseError(at + " does not exist");
        if (!props.is_object()) throw ParseError(at + " must be an object");
        for (const auto& [prop, keys] : props.items()) {
            // A named copy: older compilers cannot capture a structured binding.
            const std::string& name = prop;
            const auto kind = std::find_if(std::begin(KINDS), std::end(KINDS), [&](const auto& k) { return name == k.first; });
            if (kind == std::end(KINDS)) throw ParseError(at + ": \"" + prop + "\" is not rotate, translate or scale");
            anim.m_timelines.push_back(ReadTimeline(keys, kind->second, bone, at + " " + prop));
        }
    }
}

void ReadSlotTimelines(const nlohmann::json& a, const SkeletonData& data, Animation& anim, const std::string& where) {
    for (const auto& [slot_name, props] : Member(a, "slots", nlohmann::json::value_t::object, where).items()) {
        const int slot = data.FindSlot(slot_name);
        const std::string at = where + ", slot \"" + slot_name + "\"";
        if (slot < 0) throw ParseError(at + " does not exist");
        if (!props.is_object()) throw ParseError(at + " must be an object");
        for (const auto& [prop, keys] : props.items()) {
            if (prop == "color") {
                anim.m_timelines.push_back(ReadTimeline(keys, Timeline::Kind::Color, slot, at + " color"));
                continue;
            }
            if (prop != "attachment") throw ParseError(at + ": \"" + prop + "\" is not color or attachment");
            if (!keys.is_array()) throw ParseError(at + " attachment must be an array of keys");
            AttachmentTimeline timeline{slot, {}};
            float previous = 0;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const std::string key_at = at + " attachment key " + std::to_string(i);
                previous = KeyTime(keys[i], previous, key_at);
                std::string name = Text(keys[i], "name", key_at, true);
                if (!name.empty() && !data.m_slots[slot].attachments.contains(name))
                    throw ParseError(key_at + ": \"" + name + "\" is not one of the slot's attachments");
                timeline.keys.emplace_back(previous, std::move(name));
            }
            anim.m_attachments.push_back(std::move(timeline));
        }
    }
}

void ReadEvents(const nlohmann::json& a, Animation& anim, const std::string& where) {
    const auto& events = Member(a, "events", nlohmann::json::value_t::array, where);
    float previous = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string at = where + " event " + std::to_string(i);
        EventKey e;
        e.time = previous = KeyTime(events[i], previous, at);
        e.name = Text(events[i], "name", at, true);
        e.intValue = static_cast<int>(Number(events[i], "int", 0, at));
        e.floatValue = Number(events[i], "float", 0, at);
        e.stringValue = Text(events[i], "string", at, false);
        anim.m_events.push_back(std::move(e));
    }
}

float LastKeyTime(const Animation& anim) {
    float end = 0;
    for (const auto& t : anim.m_timelines)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    for (const auto& t : anim.m_attachments)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().first);
    if (!anim.m_events.empty()) end = std::max(end, anim.m_events.back().time);
    return end;
}

void ReadAnimations(const nlohmann::json& json, SkeletonData& data) {
    for (const auto& [name, a] : Member(json, "animations", nlohmann::json::value_t::object, "skeleton").items()) {
        const std::string where = "animation \"" + name + "\"";
        if (!a.is_object()) throw ParseError(where + " must be an object");
        Animation anim;
        anim.m_name = name;
        ReadBoneTimelines(a, data, anim, where);
        ReadSlotTimelines(a, data, anim, where);
        ReadEvents(a, anim, where);
        anim.m_duration = LastKeyTime(anim);
        data.m_animations.push_back(std::move(anim));
    }
}

}  // namespace

Result<SkeletonData> SkeletonData::Parse(const nlohmann::json& json) {
    if (!json.is_object()) return Fail("skeleton must be a JSON object");
    SkeletonData data;
    try {
        ReadBones(json, data);
        ReadSlots(json, data);
        ReadAnimations(json, data);
    } catch (const ParseError& e) {
        return Fail(e.what());
    }
    return data;
}

int SkeletonData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < m_bones.size(); ++i)
        if (m_bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const Animation& a : m_animations)
        if (a.m_name == name) return &a;
    return nullptr;
}

}  // namespace engine::skeletal
