#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/crosspromo/tagformat/TagLine.h"
#include "src/crosspromo/tagformat/TagNode.h"

namespace Vask {

/// A named directory of tag lines and nested directories.
///
/// The directory owns its children through `m_nodes` (file order); `m_lines` and `m_dirs` view
/// the same children by kind. Change them through the Add and Remove operations only.
class TagDir : public TagNode {
public:
    explicit TagDir(std::string name) : TagNode(TYPE_TAGDIR, std::move(name)) {}
    TagDir(std::string name, std::string attribute) : TagNode(TYPE_TAGDIR, std::move(name)), m_attribute(std::move(attribute)) {}
    /// Tears the subtree down without recursion, however deep it is.
    ~TagDir() override;

    std::optional<std::string> m_attribute;
    std::vector<TagLine*> m_lines;
    std::vector<TagDir*> m_dirs;
    std::vector<std::unique_ptr<TagNode>> m_nodes;

    /// Reads one directory from the front of `buffer`, consuming what it reads; true on success.
    /// On failure the directories read so far stay in place; a half-read nested one is dropped.
    bool ParseRecursive(std::string_view& buffer);
    void Clear();

    /// A new line named `lineStr` (not parsed); its parent link is left unset.
    TagLine* AddLine(std::string lineStr);
    /// A new empty directory; its parent link is left unset.
    TagDir* AddDir(std::string dirStr);
    TagDir* AddDir(std::string dirStr, std::string dirAtt);
    /// Takes the node out of this directory and hands it back (null when it is not here).
    std::unique_ptr<TagLine> RemoveLine(const TagLine* pLine);
    std::unique_ptr<TagDir> RemoveDir(const TagDir* pDir);

    /// First line named exactly `name`, or null.
    TagLine* GetTag(std::string_view name) const;
    /// The next line after `last` with the same name without regard to case, or null.
    TagLine* GetNextTag(const TagLine* last) const;
    /// Directory by path ("a/b" or "a\b"), names without regard to case; the last one must
    /// carry the attribute `attr` when it is given.
    TagDir* GetDir(std::string_view path, std::optional<std::string_view> attr = std::nullopt);
    /// The next directory after `last` (a child of this one) with the same name and, when
    /// given, attribute `attr`, both without regard to case; or null.
    TagDir* GetNextDir(const TagDir* last, std::optional<std::string_view> attr = std::nullopt) const;

private:
    /// Header line and opening brace; sets the name and attribute.
    bool ParseHeader(std::string_view& buffer);
    TagDir* FindChildDir(std::string_view name, std::optional<std::string_view> attr, bool checkAttr) const;
    void Append(std::unique_ptr<TagLine> line);
    void Append(std::unique_ptr<TagDir> dir);
    template <class T>
    std::unique_ptr<T> Remove(std::vector<T*>& typed, const T* node);
};

}  // namespace Vask
