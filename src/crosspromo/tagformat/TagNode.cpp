#include "src/crosspromo/tagformat/TagNode.h"

namespace Vask {
namespace {

bool IsLineBreak(char c) { return c == '\n' || c == '\r' || c == '\0'; }

char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Reads one token starting at `pos` (a non-white-space character) and moves `pos` past it.
std::string ReadToken(std::string_view str, std::size_t& pos) {
    const char first = str[pos];
    if (first == '"' || first == '\'') {
        const std::size_t close = str.find(first, pos + 1);
        const std::size_t end = close == std::string_view::npos ? str.size() : close;
        std::string token(str.substr(pos + 1, end - pos - 1));
        pos = close == std::string_view::npos ? str.size() : close + 1;
        return token;
    }
    if (first == '(' || first == '[') {
        const std::size_t close = str.find(first == '(' ? ')' : ']', pos + 1);
        const std::size_t end = close == std::string_view::npos ? str.size() : close + 1;
        std::string token(str.substr(pos, end - pos));
        pos = end;
        return token;
    }
    const std::size_t start = pos;
    while (pos < str.size() && !TagNode::IsWhiteSpace(str[pos])) ++pos;
    return std::string(str.substr(start, pos - start));
}

}  // namespace

bool TagNode::IsWhiteSpace(char chr) {
    const auto code = static_cast<unsigned char>(chr);
    return code <= 30 || code == 32;
}

bool TagNode::IsFloatChar(char c) const {
    return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'E' || c == 'e' || c == 'f';
}

bool TagNode::IsIntChar(char) const { return true; }

bool TagNode::IsValidTagName(std::string_view tag) {
    if (tag.empty()) return false;
    for (const char c : tag) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string TagNode::CleanString(std::string_view str) {
    bool inQuotes = false;
    std::size_t end = str.size();
    for (std::size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        if (c == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && (c == '#' || (c == '/' && i + 1 < str.size() && str[i + 1] == '/'))) {
            end = i;
            break;
        }
    }
    std::size_t begin = 0;
    while (begin < end && IsWhiteSpace(str[begin])) ++begin;
    while (end > begin && IsWhiteSpace(str[end - 1])) --end;
    return std::string(str.substr(begin, end - begin));
}

bool TagNode::FindBeginBracket(std::string_view buffer) {
    for (const char c : buffer) {
        if (!IsWhiteSpace(c)) return c == '{';
    }
    return false;
}

std::string TagNode::GetLine(std::string_view& buffer, std::string* usedAppend) {
    if (buffer.empty()) return {};
    std::size_t lineEnd = 0;
    while (lineEnd < buffer.size() && !IsLineBreak(buffer[lineEnd])) ++lineEnd;
    std::size_t taken = lineEnd;
    while (taken < buffer.size() && IsLineBreak(buffer[taken])) ++taken;
    std::string line(buffer.substr(0, lineEnd));
    if (usedAppend) usedAppend->append(buffer.substr(0, taken));
    buffer.remove_prefix(taken);
    return line;
}

bool TagNode::TokenizeLine(std::string_view str, std::vector<std::string>& tokens) {
    tokens.clear();
    const std::string line = CleanString(str);
    if (line.empty()) return false;
    std::size_t pos = 0;
    while (pos < line.size()) {
        tokens.push_back(ReadToken(line, pos));
        while (pos < line.size() && IsWhiteSpace(line[pos])) ++pos;
    }
    return true;
}

bool TagNode::EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
    }
    return true;
}

}  // namespace Vask
