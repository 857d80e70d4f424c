// Feeds arbitrary bytes to the tag format loader, then walks whatever tree it built with every
// reader and lookup, checking the tree's own invariants on the way.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "src/crosspromo/tagformat/TagFile.h"
#include "src/crosspromo/tagformat/TagResource.h"

// The fuzz build has no engine; resource paths never resolve.
std::optional<std::string> Vask::ReadTagResource(std::string_view) { return std::nullopt; }

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void ReadEveryArgument(const Vask::TagLine& line) {
    for (std::size_t i = 0; i <= line.m_tags.size(); ++i) {
        std::string s;
        int n = 0;
        std::uint32_t u = 0;
        std::int64_t l = 0;
        float f = 0;
        bool b = false;
        glm::vec2 v2;
        glm::vec3 v3;
        glm::vec4 c;
        glm::quat q;
        line.GetArgString(i, s);
        line.GetArgInt(i, n);
        line.GetArgDword(i, u);
        line.GetArgInt64(i, l);
        line.GetArgFloat(i, f);
        line.GetArgBool(i, b);
        line.GetArgVector2(i, v2);
        line.GetArgVector3(i, v3);
        line.GetArgColor(i, c, false);
        line.GetArgColor(i, c, true);
        line.GetArgQuaternion(i, q, true);
    }
    // A rendered line parses again to the same name whenever the name is one bare token.
    Vask::TagLine again("");
    const std::string text = line.ToString();
    if (Vask::TagNode::IsValidTagName(line.m_name)) {
        Check(again.ParseFromLine(text));
        Check(again.m_name == line.m_name);
    }
}

void Walk(const Vask::TagFile& file) {
    std::vector<const Vask::TagDir*> pending = {file.m_root.get()};
    std::string path;
    while (!pending.empty()) {
        const Vask::TagDir* dir = pending.back();
        pending.pop_back();
        Check(dir->m_nodes.size() == dir->m_lines.size() + dir->m_dirs.size());
        std::size_t line = 0, sub = 0;
        for (const auto& node : dir->m_nodes) {
            Check(node->m_parent == dir);
            if (node->m_type == Vask::TYPE_TAGLINE) Check(line < dir->m_lines.size() && dir->m_lines[line++] == node.get());
            else Check(sub < dir->m_dirs.size() && dir->m_dirs[sub++] == node.get());
        }
        for (const Vask::TagLine* l : dir->m_lines) {
            ReadEveryArgument(*l);
            file.GetNextTag(l);
            file.GetTag(l->m_name);
        }
        for (const Vask::TagDir* d : dir->m_dirs) {
            Check(Vask::TagNode::IsValidTagName(d->m_name));
            file.GetNextDir(d, d->m_attribute ? std::optional<std::string_view>(*d->m_attribute) : std::nullopt);
            file.GetDir(d->m_name + "/");
            pending.push_back(d);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Vask::TagFile file;
    file.LoadFromData(text);
    Walk(file);
    // Reloading must start from an empty root.
    file.UnityLoad(&text);
    Walk(file);
    file.GetTag(text.substr(0, 64));
    file.GetDir(text.substr(0, 64), "x");

    // The float writer on raw bit patterns: whatever it writes stays one bare token.
    if (size >= sizeof(float)) {
        float value;
        std::memcpy(&value, data, sizeof value);
        Vask::TagLine line("F");
        line.AddTagFloat(value);
        Vask::TagLine again("");
        Check(again.ParseFromLine(line.ToString()) && again.m_tags.size() == 1 && again.m_tags[0] == line.m_tags[0]);
    }
    return 0;
}
