#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

/// A linked program as the driver hands it out: the driver's format and its bytes.
struct ProgramBinary {
    std::uint32_t format = 0;
    std::vector<std::uint8_t> bytes;
};

/// The file one stored program binary lives in: a magic word, the layout's version, the key of
/// the sources the program was built from, the driver's format, the size and a checksum of the
/// bytes, then the bytes. The file stays on the machine that wrote it, so numbers are in its order.
class ProgramBinaryFile {
public:
    ProgramBinaryFile() = delete;

    /// The binary kept in `file` for `key`; fails naming the file and what is wrong with it
    /// (unreadable, not such a file, another version or key, cut short, bytes that fail the checksum).
    static Result<ProgramBinary> Read(const std::filesystem::path& file, std::uint64_t key);
    /// Writes a temporary file beside `file` and renames it into place, so a reader never meets
    /// half a file. Makes the folder if needed.
    static Result<void> Write(const std::filesystem::path& file, std::uint64_t key, const ProgramBinary& binary);
    /// FNV-1a (64 bits) of `bytes` continuing from `hash`: the keys and the checksums.
    static std::uint64_t Hash(std::string_view bytes, std::uint64_t hash = FNV_OFFSET);

    static constexpr std::uint64_t FNV_OFFSET = 0xcbf29ce484222325ull;
};

}  // namespace engine
