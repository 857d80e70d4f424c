#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/text/Font.h"

namespace engine {

class Log;

/// Finds and loads the faces texts ask for. A text's own font name is tried first (a
/// fontconfig pattern such as "Comfortaa:bold", or a font file), then the game's faces in
/// order; a face that cannot be found or read is reported once, naming it, and the next one
/// is used.
class FontLibrary {
public:
    static constexpr const char* DEFAULT_FACES[] = {"Comfortaa:bold", "DejaVu Sans:bold"};

    explicit FontLibrary(const Log& log);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The face for a text's font name (empty: the game's face); nullptr when no face at all loads.
    const Font* Get(const std::string& name, bool bold);
    /// The face to draw one code point with: Get's face, or the first later face in the list
    /// that has the glyph when it lacks it (Get's face again when none has it).
    const Font* GetForGlyph(const std::string& name, bool bold, char32_t codepoint);

    /// The patterns tried for a font name, in order.
    static std::vector<std::string> Candidates(const std::string& name, bool bold);
    /// The file fontconfig picks for a pattern, if its family is the one asked for (fontconfig
    /// always offers something; a stand-in of another family counts as not found).
    static std::optional<std::filesystem::path> Locate(const std::string& pattern);

private:
    const Font* Load(const std::string& pattern);

    const Log& m_log;
    std::map<std::string, std::unique_ptr<Font>> m_faces;  // by pattern; nullptr: failed, reported
    std::map<std::pair<std::string, bool>, const Font*> m_resolved;
};

}  // namespace engine
