#include "engine/store/sqlite/SqliteFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine::sqlite {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 3> COMPANION_SUFFIXES{"-wal", "-shm", "-journal"};

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

}  // namespace

bool SqliteFile::IsEnvironmental(int result_code) {
    // The low byte is the primary code of an extended one.
    switch (result_code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM: return true;
        default: return false;
    }
}

bool SqliteFile::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

Result<fs::path> SqliteFile::MoveAside(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    const auto taken = [](const std::string& candidate) {
        bool any = Exists(candidate);
        for (const char* suffix : COMPANION_SUFFIXES) any = any || Exists(candidate + suffix);
        return any;
    };
    std::string target = base;
    for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) return Fail(ec.message());
    for (const char* suffix : COMPANION_SUFFIXES) {
        const fs::path companion = file.string() + suffix;
        if (Exists(companion)) {
            fs::rename(companion, target + suffix, ec);
            if (ec) return Fail(Quote(companion) + ": " + ec.message());
        }
    }
    return fs::path(target);
}

std::string SqliteFile::CreatePrivate(const fs::path& file) {
    // O_EXCL: a file made meanwhile by someone else keeps its mode and content.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EEXIST ? std::string() : std::string(std::strerror(errno));
    ::close(fd);
    return {};
}

}  // namespace engine::sqlite
