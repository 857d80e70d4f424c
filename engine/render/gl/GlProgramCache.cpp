#include "engine/render/gl/GlProgramCache.h"

#include <cstdio>
#include <system_error>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/gl/ProgramBinaryFile.h"

namespace engine {

namespace {

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

bool OffersBinaries() {
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")) {
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        return formats > 0;
    }
    return false;
}

}  // namespace

GlProgramCache::GlProgramCache(std::optional<std::filesystem::path> folder, const Log& log) : m_log(log) {
    if (!folder || !OffersBinaries()) return;
    m_folder = std::move(folder);
    m_driver = GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION) + '\n';
}

std::uint64_t GlProgramCache::Key(std::string_view vertex, std::string_view fragment) const {
    std::uint64_t key = ProgramBinaryFile::Hash(m_driver);
    key = ProgramBinaryFile::Hash(vertex, key);
    // The sources' boundary counts: "ab" + "c" is not "a" + "bc".
    key = ProgramBinaryFile::Hash(std::string_view("\0", 1), key);
    return ProgramBinaryFile::Hash(fragment, key);
}

std::optional<std::filesystem::path> GlProgramCache::FileFor(std::string_view vertex, std::string_view fragment) const {
    if (!m_folder) return std::nullopt;
    return FileOf(Key(vertex, fragment));
}

std::filesystem::path GlProgramCache::FileOf(std::uint64_t key) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.glprogram", static_cast<unsigned long long>(key));
    return *m_folder / name;
}

unsigned int GlProgramCache::Load(std::string_view vertex, std::string_view fragment) const {
    if (!m_folder) return 0;
    const std::uint64_t key = Key(vertex, fragment);
    const std::filesystem::path file = FileOf(key);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return 0;
    auto read = ProgramBinaryFile::Read(file, key);
    if (!read.Ok()) {
        m_log.Report(read.Error() + "; compiling the shaders instead");
        return 0;
    }
    const ProgramBinary& binary = read.Value();
    const GLuint program = glCreateProgram();
    glProgramBinary(program, binary.format, binary.bytes.data(), static_cast<GLsizei>(binary.bytes.size()));
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    glDeleteProgram(program);
    m_log.Report("the driver refuses the stored program " + file.string() + "; compiling the shaders instead");
    return 0;
}

void GlProgramCache::Prepare(unsigned int program) const {
    if (m_folder) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void GlProgramCache::Store(unsigned int program, std::string_view vertex, std::string_view fragment) {
    if (!m_folder) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    ProgramBinary binary;
    binary.bytes.resize(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
    if (written <= 0) return;
    binary.bytes.resize(static_cast<std::size_t>(written));
    binary.format = format;
    const std::uint64_t key = Key(vertex, fragment);
    const auto stored = ProgramBinaryFile::Write(FileOf(key), key, binary);
    if (!stored.Ok() && !m_writeReported) {
        m_writeReported = true;
        m_log.Report(stored.Error() + "; the shaders will be compiled again next time");
    }
}

}  // namespace engine
