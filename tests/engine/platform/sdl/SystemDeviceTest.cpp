#include "engine/platform/sdl/SystemDevice.h"
#include "tests/engine/device/TempFolderTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::TempFolderTest;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Polls `done` for up to five seconds.
template <typename Predicate>
bool Eventually(Predicate done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Zombie children of this process, read from /proc without reaping them.
int ZombieChildren() {
    int zombies = 0;
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string stat = ReadText(it->path() / "stat");
        const std::size_t name_end = stat.rfind(')');
        if (name_end == std::string::npos) {
            continue;
        }
        std::istringstream fields(stat.substr(name_end + 1));
        char state = 0;
        pid_t parent = 0;
        if (fields >> state >> parent && parent == ::getpid() && state == 'Z') {
            ++zombies;
        }
    }
    return zombies;
}

class SystemDeviceTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        const char* path = std::getenv("PATH");
        m_saved_path = path ? std::optional<std::string>(path) : std::nullopt;
        fs::create_directory(m_folder / "bin");
        ::setenv("PATH", (m_folder / "bin").c_str(), 1);
    }

    void TearDown() override {
        if (m_saved_path) {
            ::setenv("PATH", m_saved_path->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
        TempFolderTest::TearDown();
    }

    // A stand-in xdg-open that records its argument count and first argument, then a
    // marker so a reader knows the record is complete. Shell builtins only: PATH is ours.
    fs::path InstallRecordingOpener() {
        const fs::path record = m_folder / "record";
        const fs::path script = m_folder / "bin" / SystemDevice::URL_OPENER;
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '%s\\n%s\\n"
                              << RECORD_END << "' \"$#\" \"$1\" > '" << record.string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        return record;
    }

    static constexpr const char* RECORD_END = "<end>";

    SystemDevice m_device;

private:
    std::optional<std::string> m_saved_path;
};

TEST_F(SystemDeviceTest, UrlReachesTheOpenerAsOneArgumentAndTheChildIsReaped) {
    const fs::path record = InstallRecordingOpener();
    // Shell metacharacters: any shell in between would split or expand them.
    const std::string url = "https://example.com/?a=1;b=$(id)&c=`id`|d>e'f\"g*";

    ASSERT_TRUE(m_device.OpenURL(url));

    const std::string complete = "1\n" + url + "\n" + RECORD_END;
    EXPECT_TRUE(Eventually([&] { return ReadText(record) == complete; })) << ReadText(record);
    EXPECT_TRUE(Eventually([] { return ZombieChildren() == 0; }));
}

TEST_F(SystemDeviceTest, MissingOpenerIsReportedOnce) {
    ::testing::internal::CaptureStderr();
    const bool first = m_device.OpenURL("https://example.com");
    const bool second = m_device.OpenURL("https://example.org");
    const std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_THAT(log, ::testing::HasSubstr(SystemDevice::URL_OPENER));
}

// Builds getifaddrs-shaped lists by hand.
class InterfaceList {
public:
    InterfaceList& Add(unsigned flags, std::optional<std::string> address) {
        ifaddrs& entry = m_entries.emplace_back();
        sockaddr_storage& storage = m_addresses.emplace_back();
        entry.ifa_name = const_cast<char*>("test0");
        entry.ifa_flags = flags;
        if (!address) {
            entry.ifa_addr = nullptr;
        } else if (*address == "packet") {
            storage.ss_family = AF_PACKET;
            entry.ifa_addr = reinterpret_cast<sockaddr*>(&storage);
        } else if (address->find(':') != std::string::npos) {
            auto* ipv6 = reinterpret_cast<sockaddr_in6*>(&storage);
            ipv6->sin6_family = AF_INET6;
            EXPECT_EQ(::inet_pton(AF_INET6, address->c_str(), &ipv6->sin6_addr), 1);
            entry.ifa_addr = reinterpret_cast<sockaddr*>(&storage);
        } else {
            auto* ipv4 = reinterpret_cast<sockaddr_in*>(&storage);
            ipv4->sin_family = AF_INET;
            EXPECT_EQ(::inet_pton(AF_INET, address->c_str(), &ipv4->sin_addr), 1);
            entry.ifa_addr = reinterpret_cast<sockaddr*>(&storage);
        }
        return *this;
    }

    const ifaddrs* Head() {
        for (std::size_t i = 0; i + 1 < m_entries.size(); ++i) {
            m_entries[i].ifa_next = &m_entries[i + 1];
        }
        return m_entries.empty() ? nullptr : &m_entries.front();
    }

private:
    std::deque<ifaddrs> m_entries;  // deque: stable addresses for the links
    std::deque<sockaddr_storage> m_addresses;
};

TEST(SystemDeviceReachabilityTest, NeedsAnActiveInterfaceWithARoutableAddress) {
    constexpr unsigned ACTIVE = IFF_UP | IFF_RUNNING;
    const struct {
        const char* name;
        std::vector<std::pair<unsigned, std::optional<std::string>>> interfaces;
        bool reachable;
    } cases[] = {
        {"no interfaces", {}, false},
        {"loopback only", {{ACTIVE | IFF_LOOPBACK, "127.0.0.1"}, {ACTIVE | IFF_LOOPBACK, "::1"}}, false},
        {"active ipv4", {{ACTIVE, "192.0.2.10"}}, true},
        {"active ipv6", {{ACTIVE, "2001:db8::1"}}, true},
        {"down", {{IFF_RUNNING, "192.0.2.10"}}, false},
        {"up without carrier", {{IFF_UP, "192.0.2.10"}}, false},
        {"no address", {{ACTIVE, std::nullopt}}, false},
        {"link layer only", {{ACTIVE, "packet"}}, false},
        {"ipv6 link-local only", {{ACTIVE, "fe80::1"}}, false},
        {"ipv4 link-local only", {{ACTIVE, "169.254.3.4"}}, false},
        {"found after others",
         {{ACTIVE | IFF_LOOPBACK, "127.0.0.1"}, {IFF_RUNNING, "192.0.2.1"}, {ACTIVE, "fe80::1"}, {ACTIVE, "192.0.2.20"}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InterfaceList list;
        for (const auto& [flags, address] : c.interfaces) {
            list.Add(flags, address);
        }
        EXPECT_EQ(SystemDevice::HasRoutableInterface(list.Head()), c.reachable);
    }
}

}  // namespace
}  // namespace engine
