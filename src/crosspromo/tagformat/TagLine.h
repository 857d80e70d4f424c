#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "src/crosspromo/tagformat/TagNode.h"

namespace Vask {

/// One tag line: a name followed by arguments, kept as their raw token text.
///
/// Readers set their result to a default first and return false when the argument is missing
/// or does not read; writers append one argument each.
class TagLine : public TagNode {
public:
    explicit TagLine(std::string name) : TagNode(TYPE_TAGLINE, std::move(name)) {}

    std::vector<std::string> m_tags;

    /// Name from the first token, arguments from the rest; false (name "") for a line without tokens.
    bool ParseFromLine(std::string_view line);
    /// Removes the arguments; the name stays.
    void Clear() { m_tags.clear(); }
    /// The raw argument text; `argc` must be in range.
    const std::string& GetOrgArg(std::size_t argc) const { return m_tags.at(argc); }

    // ---- readers -------------------------------------------------------------------------
    bool GetArgString(std::size_t argc, std::string& ret) const;
    bool GetArgInt(std::size_t argc, int& ret) const;
    bool GetArgDword(std::size_t argc, std::uint32_t& ret) const;
    bool GetArgInt64(std::size_t argc, std::int64_t& ret) const;
    bool GetArgFloat(std::size_t argc, float& ret) const;
    bool GetArgBool(std::size_t argc, bool& ret) const;
    bool GetArgVector2(std::size_t argc, glm::vec2& ret) const;
    bool GetArgVector3(std::size_t argc, glm::vec3& ret) const;
    /// r, g, b, a; unless `bForceFloat`, all four are scaled by 1/255 when any is above 1.
    bool GetArgColor(std::size_t argc, glm::vec4& ret, bool bForceFloat = false) const;
    bool GetArgRawFloatColor(std::size_t argc, glm::vec4& ret) const;
    /// x, y, z, w.
    bool GetArgQuaternion(std::size_t argc, glm::quat& ret, bool bNormalized = false) const;
    /// Not supported by the format: always false, `ret` unchanged.
    bool GetArgInt2(std::size_t argc, std::vector<int>& ret) const;
    bool GetArgWord(std::size_t argc, std::uint16_t& ret) const;

    // ---- writers -------------------------------------------------------------------------
    void AddTag(std::string_view tag, bool bAddQuotes = false);
    void AddTagInt(int value);
    void AddTagDword(std::uint32_t value);
    void AddTagFloat(float value);
    void AddTagBool(bool value);
    void AddTagVector2(const glm::vec2& value);
    void AddTagInt2(const glm::ivec2& value);
    void AddTagVector3(const glm::vec3& value);
    void AddTagInt3(const glm::ivec3& value);
    void AddTagColor(const glm::vec4& value);
    void AddTagQuaternion(const glm::quat& value);

    /// The name, then each argument preceded by one space.
    void ToString(std::string& out) const;
    std::string ToString() const;

    /// A float as the format writes it: up to 7 significant digits, exponent form for very
    /// large or small values ("0.3333333", "1E-05", "1E+07").
    static std::string FormatFloat(float value);

private:
    /// Reads `count` numbers from a bracketed list into `out`; see the .cpp for the rules.
    enum class ListRead { Failed, Read, ReadUnclosed };
    ListRead ReadComponents(std::size_t argc, float* out, int count) const;
};

}  // namespace Vask
