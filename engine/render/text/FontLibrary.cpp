#include "engine/render/text/FontLibrary.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include <fontconfig/fontconfig.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool SameName(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    };
    lower(a);
    lower(b);
    return a == b;
}

/// Whether any family name of `match` is `family`.
bool HasFamily(FcPattern* match, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (SameName(reinterpret_cast<const char*>(name), family)) return true;
    return false;
}

}  // namespace

FontLibrary::FontLibrary(const Log& log) : m_log(log) {}

FontLibrary::~FontLibrary() = default;

std::vector<std::string> FontLibrary::Candidates(const std::string& name, bool bold) {
    std::vector<std::string> out;
    if (!name.empty()) {
        const bool styled = name.find(':') != std::string::npos || name.find('/') != std::string::npos;
        out.push_back(bold && !styled ? name + ":bold" : name);
    }
    for (const char* face : DEFAULT_FACES)
        if (std::find(out.begin(), out.end(), face) == out.end()) out.emplace_back(face);
    return out;
}

std::optional<std::filesystem::path> FontLibrary::Locate(const std::string& pattern) {
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!query) return std::nullopt;
    FcChar8* wanted = nullptr;
    std::string family;
    if (FcPatternGetString(query, FC_FAMILY, 0, &wanted) == FcResultMatch) family = reinterpret_cast<const char*>(wanted);
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    std::optional<std::filesystem::path> file;
    FcChar8* path = nullptr;
    if (match && (family.empty() || HasFamily(match, family)) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = std::filesystem::path(reinterpret_cast<const char*>(path));
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(query);
    return file;
}

const Font* FontLibrary::Get(const std::string& name, bool bold) {
    const auto key = std::make_pair(name, bold);
    if (auto it = m_resolved.find(key); it != m_resolved.end()) return it->second;
    const Font* font = nullptr;
    for (const std::string& pattern : Candidates(name, bold))
        if ((font = Load(pattern))) break;
    m_resolved[key] = font;
    return font;
}

const Font* FontLibrary::GetForGlyph(const std::string& name, bool bold, char32_t codepoint) {
    const Font* primary = Get(name, bold);
    if (!primary || primary->FindGlyph(codepoint) != 0) return primary;
    for (const std::string& pattern : Candidates(name, bold))
        if (const Font* font = Load(pattern); font && font->FindGlyph(codepoint) != 0) return font;
    return primary;
}

const Font* FontLibrary::Load(const std::string& pattern) {
    if (auto it = m_faces.find(pattern); it != m_faces.end()) return it->second.get();
    std::error_code ec;
    std::optional<std::filesystem::path> file;
    if (std::filesystem::is_regular_file(pattern, ec)) file = pattern;
    else file = Locate(pattern);
    std::unique_ptr<Font> font;
    std::string error;
    if (!file) {
        error = "font \"" + pattern + "\" is not installed";
    } else if (auto loaded = Font::Load(*file); loaded.Ok()) {
        font = std::move(loaded).Value();
    } else {
        error = "font \"" + pattern + "\": " + loaded.Error();
    }
    if (!font) m_log.Report(error + "; using the next font in the list");
    return (m_faces[pattern] = std::move(font)).get();
}

}  // namespace engine
