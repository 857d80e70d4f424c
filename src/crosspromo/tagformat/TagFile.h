#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/crosspromo/tagformat/TagDir.h"
#include "src/crosspromo/tagformat/TagLine.h"

namespace Vask {

/// A text file in the tag format read into a tree under `m_root`.
///
/// Every load clears the root's lists and parent link, then parses, and returns true when
/// parsing FAILED (false on success); whatever was read before a failure stays in the root.
/// `bOkToFail` and `bAbsolute` are accepted and have no effect.
class TagFile {
public:
    TagFile();

    std::unique_ptr<TagDir> m_root;
    std::string m_name;

    /// The whole file at `fileName` (an unreadable file reads as empty text, which fails).
    bool Load(const std::string& fileName, bool bOkToFail = false, bool bAbsolute = false);
    /// The text resource at resource path `fileName` ("Text/Eng/Menu"); a missing one fails.
    bool UnityLoad(std::string_view fileName, bool bOkToFail = false, bool bAbsolute = false);
    /// The given text resource; null returns false and leaves the tree untouched.
    bool UnityLoad(const std::string* file, bool bOkToFail = false, bool bAbsolute = false);
    bool LoadFromData(std::string_view data, bool bOkToFail = false, bool bAbsolute = false);

    TagDir* GetDir(std::string_view path, std::optional<std::string_view> attr = std::nullopt) const;
    /// A line by path: "NAME" in the root, "dir/sub/NAME" below it; null for "" or "dir/".
    TagLine* GetTag(std::string_view path) const;
    TagDir* GetNextDir(const TagDir* last, std::optional<std::string_view> attr = std::nullopt) const;
    TagLine* GetNextTag(const TagLine* last) const;

private:
    bool Parse(std::string_view text);
};

}  // namespace Vask
