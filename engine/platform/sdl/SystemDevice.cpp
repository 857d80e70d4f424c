#include "engine/platform/sdl/SystemDevice.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <thread>

extern char** environ;

namespace engine {

namespace {

bool IsRoutable(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
        const std::uint32_t host = ntohl(ipv4->sin_addr.s_addr);
        const bool loopback = (host >> 24) == 127;
        const bool link_local = (host >> 16) == 0xa9fe;  // 169.254/16: no DHCP answer
        return !loopback && !link_local;
    }
    if (address->sa_family == AF_INET6) {
        const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(address);
        return !IN6_IS_ADDR_LOOPBACK(&ipv6->sin6_addr) && !IN6_IS_ADDR_LINKLOCAL(&ipv6->sin6_addr);
    }
    return false;
}

// Spawns `url_opener url` with the URL as one argv entry: no shell ever parses it.
int Spawn(const char* url_opener, const std::string& url, pid_t& pid) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The child should not inherit signals the game blocks or ignores.
    sigset_t no_signals;
    sigemptyset(&no_signals);
    sigset_t default_signals;
    sigemptyset(&default_signals);
    sigaddset(&default_signals, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &no_signals);
    posix_spawnattr_setsigdefault(&attributes, &default_signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string program(url_opener);
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    const int rc = posix_spawnp(&pid, url_opener, &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return rc;
}

// xdg-open may run as long as the browser it starts, so it is not waited for here. A
// detached thread blocked in waitpid on this one pid reaps it the moment it exits: no
// zombie, no SIGCHLD handler to install, and other children of the process are untouched.
void ReapWhenDone(pid_t pid) {
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        }).detach();
    } catch (const std::system_error& error) {
        std::cerr << "Device: cannot watch " << SystemDevice::URL_OPENER << " (" << error.what()
                  << "); it will stay a zombie until the game exits\n";
    }
}

}  // namespace

bool SystemDevice::IsInternetReachable() const {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return false;
    }
    const bool reachable = HasRoutableInterface(interfaces);
    ::freeifaddrs(interfaces);
    return reachable;
}

bool SystemDevice::HasRoutableInterface(const ifaddrs* interfaces) {
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        const bool usable = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
        if (usable && entry->ifa_addr != nullptr && IsRoutable(entry->ifa_addr)) {
            return true;
        }
    }
    return false;
}

void SystemDevice::DoVibrate(float) {}

bool SystemDevice::DoOpenURL(const std::string& url) { return OpenWithOpener(url); }

bool SystemDevice::OpenWithOpener(const std::string& target) {
    pid_t pid = 0;
    const int rc = Spawn(URL_OPENER, target, pid);
    if (rc == ENOENT) {
        if (!m_reported_missing_opener) {
            m_reported_missing_opener = true;
            std::cerr << "Device: " << URL_OPENER << " is not installed; links cannot be opened\n";
        }
        return false;
    }
    if (rc != 0) {
        std::cerr << "Device: could not start " << URL_OPENER << ": " << std::strerror(rc) << "\n";
        return false;
    }
    ReapWhenDone(pid);
    return true;
}

bool SystemDevice::DoShare(const ShareRequest& request) {
    namespace fs = std::filesystem;
    fs::path picture = request.filePath;
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    std::error_code error;
    if (pictures != nullptr && fs::path(pictures).is_absolute() && fs::is_directory(pictures, error)) {
        const fs::path copy = fs::path(pictures) / picture.filename();
        if (fs::copy_file(picture, copy, fs::copy_options::overwrite_existing, error)) picture = copy;
        else std::cerr << "Device: could not copy " << picture << " into " << pictures << ": " << error.message() << "\n";
    }
    const std::string clip = request.url.empty() ? request.text : request.text + " " + request.url;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && !clip.empty()) SDL_SetClipboardText(clip.c_str());
    return OpenWithOpener(picture.string());
}

}  // namespace engine
