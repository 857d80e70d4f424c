#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace engine::sqlite {

/// What the stores do with their files on disk, beside SQLite itself.
class SqliteFile {
public:
    SqliteFile() = delete;

    /// Renames a database that cannot be read to "<file>.corrupt-<time>" with its -wal, -shm
    /// and -journal companions (left behind, SQLite would replay them into a fresh file). The
    /// bytes stay as they were, and an earlier casualty is never overwritten. Gives where the
    /// file went.
    static Result<std::filesystem::path> MoveAside(const std::filesystem::path& file);

    /// Creates `file` empty and readable by its owner only (0600) when it does not exist, so
    /// the database SQLite then opens in it, and the companions SQLite gives the same mode,
    /// are not readable by other local users. An existing file is left as it is. Returns an
    /// error text, empty on success.
    static std::string CreatePrivate(const std::filesystem::path& file);

    /// True for the SQLite result codes that say nothing about a file's content (busy, full,
    /// read-only, an I/O error): moving the file aside would not help.
    static bool IsEnvironmental(int result_code);

    /// The path in double quotes, as the stores' messages name a file.
    static std::string Quote(const std::filesystem::path& path) { return '"' + path.string() + '"'; }

    /// True when something exists at `path` (a dangling link counts).
    static bool Exists(const std::filesystem::path& path);
};

}  // namespace engine::sqlite
