#include "engine/device/Files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t READ_CHUNK = 64 * 1024;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&&) = delete;

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Closes now, so that a failing close (e.g. a late write error) can be seen.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

Failure<> SystemFailure(std::string_view what, const fs::path& path, int error) {
    return Fail("cannot " + std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

template <typename Buffer>
Result<Buffer> ReadWhole(const fs::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) {
        return SystemFailure("read", path, errno);
    }
    Buffer buffer;
    struct stat info {};
    if (::fstat(file.Get(), &info) == 0 && S_ISREG(info.st_mode)) {
        buffer.reserve(static_cast<std::size_t>(info.st_size) + READ_CHUNK);
    }
    // Read to EOF rather than trusting st_size, which is 0 for /proc files and may change.
    for (;;) {
        const std::size_t used = buffer.size();
        buffer.resize(used + READ_CHUNK);
        const ssize_t count = ::read(file.Get(), buffer.data() + used, READ_CHUNK);
        if (count < 0) {
            buffer.resize(used);
            if (errno == EINTR) {
                continue;
            }
            return SystemFailure("read", path, errno);
        }
        buffer.resize(used + static_cast<std::size_t>(count));
        if (count == 0) {
            return buffer;
        }
    }
}

bool WriteFully(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
    return true;
}

// A new, exclusively created temp file beside `target`, hidden so listings skip it.
FileDescriptor CreateTempBeside(const fs::path& target, fs::path& temp_path) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (;;) {
        temp_path =
            folder / ('.' + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        FileDescriptor file(::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        // EEXIST: a leftover from a crashed process that had our pid; try the next name.
        if (file.IsOpen() || errno != EEXIST) {
            return file;
        }
    }
}

void SyncFolder(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Best effort: the rename is done; this only makes it survive a power cut.
    if (dir.IsOpen()) {
        ::fsync(dir.Get());
    }
}

}  // namespace

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

Result<std::vector<std::uint8_t>> Files::ReadAllBytes(const fs::path& path) { return ReadWhole<std::vector<std::uint8_t>>(path); }

Result<std::string> Files::ReadAllText(const fs::path& path) { return ReadWhole<std::string>(path); }

Result<void> Files::WriteAllBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
    if (!path.has_filename()) {
        return Fail("cannot write " + path.string() + ": the path names no file");
    }
    fs::path temp_path;
    FileDescriptor file = CreateTempBeside(path, temp_path);
    if (!file.IsOpen()) {
        return SystemFailure("write", path, errno);
    }
    struct stat existing {};
    const bool keep_mode = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    // fsync before rename: otherwise a crash may leave the new name pointing at empty blocks.
    const bool written = (!keep_mode || ::fchmod(file.Get(), existing.st_mode & 07777) == 0) && WriteFully(file.Get(), bytes) &&
                         ::fsync(file.Get()) == 0 && file.Close() && ::rename(temp_path.c_str(), path.c_str()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(temp_path.c_str());
        return SystemFailure("write", path, error);
    }
    SyncFolder(path);
    return {};
}

Result<void> Files::WriteAllText(const fs::path& path, std::string_view text) {
    return WriteAllBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool Files::Delete(const fs::path& path) { return ::unlink(path.c_str()) == 0; }

std::vector<fs::path> Files::List(const fs::path& folder, std::string_view pattern) {
    std::vector<fs::path> matches;
    if (pattern.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
        return matches;
    }
    const std::string glob(pattern);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec)) {
            continue;
        }
        const std::string name = it->path().filename().string();
        if (::fnmatch(glob.c_str(), name.c_str(), FNM_PATHNAME | FNM_PERIOD) == 0) {
            matches.push_back(it->path());
        }
    }
    std::sort(matches.begin(), matches.end());
    return matches;
}

}  // namespace engine
