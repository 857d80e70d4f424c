#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestWorld.h"

namespace vintrel::test {

/// A test world whose region-check setting names a loopback server (or a given host), with
/// the real web backend installed: the check runs end to end without leaving the machine.
class RegionCheckWorld {
public:
    /// `host` for "Settings/RegionCheck"; nothing: the loopback server's.
    explicit RegionCheckWorld(std::optional<std::string> host = std::nullopt);
    ~RegionCheckWorld();
    RegionCheckWorld(const RegionCheckWorld&) = delete;
    RegionCheckWorld& operator=(const RegionCheckWorld&) = delete;

    /// What the service answers at "/json/".
    void Answer(HttpFixture fixture) { server.Serve("/json/", std::move(fixture)); }
    /// Steps frames until `done` holds (bounded in real time); true when it did.
    bool StepUntil(const std::function<bool()>& done);
    /// The `region_check` trace events, in order.
    std::vector<nlohmann::json> RegionEvents();
    /// Log lines holding `text`.
    int LogLinesWith(const std::string& text) const;

    // In this order: the setting names the server, the world reads the setting.
    LoopbackHttpServer server;
    const std::filesystem::path assets;
    TestWorld world;
};

}  // namespace vintrel::test
