#include "tests/support/RegionCheckWorld.h"

#include <algorithm>
#include <atomic>
#include <fstream>

#include <unistd.h>

#include "engine/net/Web.h"
#include "engine/net/curl/CurlWeb.h"

namespace vintrel::test {

namespace {

/// A fresh assets folder holding only the region-check setting.
std::filesystem::path WriteAssets(const std::string& host) {
    static std::atomic<int> serial{0};
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("vintrel-region-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(root / "Settings");
    std::ofstream(root / "Settings" / "RegionCheck.json") << nlohmann::json{{"host", host}}.dump();
    return root;
}

}  // namespace

RegionCheckWorld::RegionCheckWorld(std::optional<std::string> host)
    : assets(WriteAssets(host.value_or(server.Host()))), world(assets.string()) {
    engine::net::Web::Install(*world, std::make_unique<engine::net::CurlWeb>());
}

RegionCheckWorld::~RegionCheckWorld() {
    std::error_code ignored;
    std::filesystem::remove_all(assets, ignored);
}

bool RegionCheckWorld::StepUntil(const std::function<bool()>& done) {
    return LoopbackHttpServer::Await(done, [&] { world.Step(); });
}

std::vector<nlohmann::json> RegionCheckWorld::RegionEvents() {
    std::vector<nlohmann::json> events;
    for (const nlohmann::json& line : world->GetTrace().Lines())
        if (line["event"] == "region_check") events.push_back(line);
    return events;
}

int RegionCheckWorld::LogLinesWith(const std::string& text) const {
    const auto& lines = world.LogLines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

}  // namespace vintrel::test
