#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vask {

class TagDir;

enum TagNodeType {
    TYPE_TAGLINE = 0,
    TYPE_TAGDIR = 1,
};

/// Base of tag lines and tag directories, and home of the line-level text rules the parser uses.
///
/// Text is UTF-8; every rule looks at single bytes, which agrees with a 16-bit reading because
/// all the characters the format gives meaning to are ASCII.
class TagNode {
public:
    virtual ~TagNode() = default;
    TagNode(const TagNode&) = delete;
    TagNode& operator=(const TagNode&) = delete;

    TagNodeType m_type;
    std::string m_name;
    /// The directory that holds the node (it owns it), or null. Cleared when the node is removed.
    TagDir* m_parent = nullptr;

    /// Codes 0 to 30 and 32 (31 is not white space).
    static bool IsWhiteSpace(char chr);
    bool IsFloatChar(char c) const;
    bool IsIntChar(char c) const;
    /// Not empty, and only 'A'-'Z', 'a'-'z', '0'-'9', '-' and '_'.
    static bool IsValidTagName(std::string_view tag);
    /// The line without its comment ("//" or '#' outside double quotes) and surrounding white space.
    static std::string CleanString(std::string_view str);
    /// Whether the first character after white space and line breaks is '{'.
    static bool FindBeginBracket(std::string_view buffer);
    /// Takes one line and the run of line breaks after it off the front of `buffer`; the taken
    /// characters are appended to `usedAppend` when given. Returns the line without its breaks.
    static std::string GetLine(std::string_view& buffer, std::string* usedAppend = nullptr);
    /// Splits one cleaned line into tokens; false when the cleaned line is empty.
    static bool TokenizeLine(std::string_view str, std::vector<std::string>& tokens);

    /// ASCII comparison without regard to case.
    static bool EqualsNoCase(std::string_view a, std::string_view b);

protected:
    TagNode(TagNodeType type, std::string name) : m_type(type), m_name(std::move(name)) {}
};

}  // namespace Vask
