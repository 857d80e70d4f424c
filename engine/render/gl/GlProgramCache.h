#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Log;

/// Linked programs kept on disk from one run to the next: a second start hands the driver its
/// own binary instead of compiling the shaders again (Mesa's GLSL compiler alone holds some
/// 8 MiB while it works).
///
/// - One file a program, named after a hash of the driver's vendor, renderer and version and of
///   both sources: a new driver or a changed shader looks for another file, and a driver refuses
///   a binary that is not its own.
/// - A file that cannot be read, is cut short or fails its checksum, and a binary the driver
///   refuses, are reported; the caller then compiles from source and Store replaces the file.
/// - With no folder, or a context that offers no binary format, Load finds nothing and Store
///   keeps nothing.
/// Every call needs the context current.
class GlProgramCache {
public:
    /// `folder` is made when the first program is stored in it.
    GlProgramCache(std::optional<std::filesystem::path> folder, const Log& log);

    /// A program linked from the binary stored for these sources, or 0 when there is none to use.
    unsigned int Load(std::string_view vertex, std::string_view fragment) const;
    /// Before linking `program`: asks the driver to keep its binary retrievable.
    void Prepare(unsigned int program) const;
    /// Keeps the linked program's binary for the next run; a failure to write is reported once.
    void Store(unsigned int program, std::string_view vertex, std::string_view fragment);

    /// The file the program of these sources is kept in (none without a folder).
    std::optional<std::filesystem::path> FileFor(std::string_view vertex, std::string_view fragment) const;
    /// What the file of these sources is stored under: a hash of the driver and both sources.
    std::uint64_t Key(std::string_view vertex, std::string_view fragment) const;

private:
    std::filesystem::path FileOf(std::uint64_t key) const;

    std::optional<std::filesystem::path> m_folder;  // none: nothing kept
    const Log& m_log;
    std::string m_driver;  // vendor, renderer and version of the context
    bool m_writeReported = false;
};

}  // namespace engine
