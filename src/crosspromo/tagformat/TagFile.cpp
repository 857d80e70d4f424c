#include "src/crosspromo/tagformat/TagFile.h"

#include <fstream>
#include <sstream>

#include "src/crosspromo/tagformat/TagResource.h"

namespace Vask {
namespace {

// Files and resources are UTF-8; a byte-order mark is not part of the text.
std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

}  // namespace

TagFile::TagFile() : m_root(std::make_unique<TagDir>("TagFile")) {}

bool TagFile::Parse(std::string_view text) {
    m_root->Clear();
    m_root->m_parent = nullptr;
    return !m_root->ParseRecursive(text);
}

bool TagFile::Load(const std::string& fileName, bool, bool) {
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    return Parse(WithoutByteOrderMark(text.str()));
}

bool TagFile::UnityLoad(std::string_view fileName, bool, bool) {
    const std::optional<std::string> text = ReadTagResource(fileName);
    return Parse(text ? WithoutByteOrderMark(*text) : std::string_view());
}

bool TagFile::UnityLoad(const std::string* file, bool, bool) {
    if (!file) return false;
    return Parse(WithoutByteOrderMark(*file));
}

bool TagFile::LoadFromData(std::string_view data, bool, bool) { return Parse(data); }

TagDir* TagFile::GetDir(std::string_view path, std::optional<std::string_view> attr) const { return m_root->GetDir(path, attr); }

TagLine* TagFile::GetTag(std::string_view path) const {
    if (path.empty()) return nullptr;
    const std::size_t separator = path.find_last_of("/\\");
    if (separator == std::string_view::npos) return m_root->GetTag(path);
    if (separator + 1 == path.size()) return nullptr;
    TagDir* dir = m_root->GetDir(path.substr(0, separator));
    return dir ? dir->GetTag(path.substr(separator + 1)) : nullptr;
}

TagDir* TagFile::GetNextDir(const TagDir* last, std::optional<std::string_view> attr) const {
    if (!last || !last->m_parent) return nullptr;
    return last->m_parent->GetNextDir(last, attr);
}

TagLine* TagFile::GetNextTag(const TagLine* last) const {
    if (!last || !last->m_parent) return nullptr;
    return last->m_parent->GetNextTag(last);
}

}  // namespace Vask
