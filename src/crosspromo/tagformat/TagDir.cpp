#include "src/crosspromo/tagformat/TagDir.h"

#include <algorithm>

namespace Vask {

bool TagDir::ParseHeader(std::string_view& buffer) {
    const std::string header = GetLine(buffer);
    if (header.empty()) return false;
    std::vector<std::string> tokens;
    if (!TokenizeLine(header, tokens) || tokens.size() > 2 || !IsValidTagName(tokens.front())) return false;
    m_name = tokens[0];
    m_attribute = tokens.size() > 1 ? std::optional<std::string>(tokens[1]) : std::nullopt;
    // Blank and comment lines may stand between the header and its brace.
    while (!buffer.empty()) {
        const std::string line = CleanString(GetLine(buffer));
        if (!line.empty()) return line.front() == '{';
    }
    return false;
}

// Nested directories are read with an explicit stack rather than by recursion, so a deeply
// nested text cannot exhaust the call stack. A nested directory joins its parent once it is
// complete; when the text runs out, every open directory counts as complete.
bool TagDir::ParseRecursive(std::string_view& buffer) {
    if (!ParseHeader(buffer)) return false;
    std::vector<std::unique_ptr<TagDir>> open;
    const auto current = [&]() -> TagDir& { return open.empty() ? *this : *open.back(); };
    const auto closeInnermost = [&] {
        std::unique_ptr<TagDir> done = std::move(open.back());
        open.pop_back();
        current().Append(std::move(done));
    };
    std::vector<std::string> tokens;
    while (!buffer.empty()) {
        const std::string_view before = buffer;
        const std::string line = CleanString(GetLine(buffer));
        if (line.empty()) continue;
        if (line.front() == '}') {
            if (open.empty()) return true;
            closeInnermost();
            continue;
        }
        TokenizeLine(line, tokens);
        // Looked ahead only after a line with content, so each stretch of white space is scanned once.
        if (FindBeginBracket(buffer) && IsValidTagName(tokens.front())) {
            buffer = before;
            auto dir = std::make_unique<TagDir>("");
            dir->m_parent = &current();
            if (!dir->ParseHeader(buffer)) return false;
            open.push_back(std::move(dir));
            continue;
        }
        auto tagLine = std::make_unique<TagLine>("");
        tagLine->m_parent = &current();
        tagLine->ParseFromLine(line);
        current().Append(std::move(tagLine));
    }
    while (!open.empty()) closeInnermost();
    return true;
}

TagDir::~TagDir() {
    std::vector<std::unique_ptr<TagNode>> pending = std::move(m_nodes);
    while (!pending.empty()) {
        std::unique_ptr<TagNode> node = std::move(pending.back());
        pending.pop_back();
        if (auto* dir = dynamic_cast<TagDir*>(node.get())) {
            for (auto& child : dir->m_nodes) pending.push_back(std::move(child));
            dir->Clear();
        }
    }
}

void TagDir::Clear() {
    m_lines.clear();
    m_dirs.clear();
    m_nodes.clear();
}

void TagDir::Append(std::unique_ptr<TagLine> line) {
    m_lines.push_back(line.get());
    m_nodes.push_back(std::move(line));
}

void TagDir::Append(std::unique_ptr<TagDir> dir) {
    m_dirs.push_back(dir.get());
    m_nodes.push_back(std::move(dir));
}

TagLine* TagDir::AddLine(std::string lineStr) {
    auto line = std::make_unique<TagLine>(std::move(lineStr));
    TagLine* added = line.get();
    Append(std::move(line));
    return added;
}

TagDir* TagDir::AddDir(std::string dirStr) {
    auto dir = std::make_unique<TagDir>(std::move(dirStr));
    TagDir* added = dir.get();
    Append(std::move(dir));
    return added;
}

TagDir* TagDir::AddDir(std::string dirStr, std::string dirAtt) {
    auto dir = std::make_unique<TagDir>(std::move(dirStr), std::move(dirAtt));
    TagDir* added = dir.get();
    Append(std::move(dir));
    return added;
}

template <class T>
std::unique_ptr<T> TagDir::Remove(std::vector<T*>& typed, const T* node) {
    const auto typedIt = std::find(typed.begin(), typed.end(), node);
    if (!node || typedIt == typed.end()) return nullptr;
    typed.erase(typedIt);
    const auto nodeIt =
        std::find_if(m_nodes.begin(), m_nodes.end(), [&](const std::unique_ptr<TagNode>& n) { return n.get() == node; });
    std::unique_ptr<T> removed(static_cast<T*>(nodeIt->release()));
    m_nodes.erase(nodeIt);
    removed->m_parent = nullptr;
    return removed;
}

std::unique_ptr<TagLine> TagDir::RemoveLine(const TagLine* pLine) { return Remove(m_lines, pLine); }

std::unique_ptr<TagDir> TagDir::RemoveDir(const TagDir* pDir) { return Remove(m_dirs, pDir); }

TagLine* TagDir::GetTag(std::string_view name) const {
    const auto it = std::find_if(m_lines.begin(), m_lines.end(), [&](const TagLine* l) { return l->m_name == name; });
    return it == m_lines.end() ? nullptr : *it;
}

TagLine* TagDir::GetNextTag(const TagLine* last) const {
    if (!last) return nullptr;
    auto it = std::find(m_lines.begin(), m_lines.end(), last);
    if (it == m_lines.end()) return nullptr;
    it = std::find_if(std::next(it), m_lines.end(), [&](const TagLine* l) { return EqualsNoCase(l->m_name, last->m_name); });
    return it == m_lines.end() ? nullptr : *it;
}

namespace {

bool AttributeMatches(const std::optional<std::string>& attribute, std::optional<std::string_view> attr) {
    return !attr || (attribute && TagNode::EqualsNoCase(*attribute, *attr));
}

}  // namespace

TagDir* TagDir::FindChildDir(std::string_view name, std::optional<std::string_view> attr, bool checkAttr) const {
    for (TagDir* dir : m_dirs) {
        if (EqualsNoCase(dir->m_name, name) && (!checkAttr || AttributeMatches(dir->m_attribute, attr))) return dir;
    }
    return nullptr;
}

TagDir* TagDir::GetDir(std::string_view path, std::optional<std::string_view> attr) {
    TagDir* dir = this;
    while (!path.empty()) {
        const std::size_t separator = path.find_first_of("/\\");
        if (separator == std::string_view::npos) return dir->FindChildDir(path, attr, true);
        dir = dir->FindChildDir(path.substr(0, separator), std::nullopt, false);
        if (!dir) return nullptr;
        path.remove_prefix(separator + 1);
    }
    return AttributeMatches(dir->m_attribute, attr) ? dir : nullptr;
}

TagDir* TagDir::GetNextDir(const TagDir* last, std::optional<std::string_view> attr) const {
    if (!last || last->m_parent != this) return nullptr;
    auto it = std::find(m_dirs.begin(), m_dirs.end(), last);
    if (it == m_dirs.end()) return nullptr;
    it = std::find_if(std::next(it), m_dirs.end(), [&](const TagDir* d) {
        return EqualsNoCase(d->m_name, last->m_name) && AttributeMatches(d->m_attribute, attr);
    });
    return it == m_dirs.end() ? nullptr : *it;
}

}  // namespace Vask
