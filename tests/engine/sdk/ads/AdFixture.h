#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/InterstitialAd.h"
#include "engine/sdk/ads/RewardedAd.h"
#include "tests/support/TestWorld.h"

namespace ads_test {

using namespace engine::ads;

/// What handlers saw, from whichever thread raised them.
class EventLog {
public:
    void Add(std::string event) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
        m_threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    std::vector<std::thread::id> Threads() const {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
    std::vector<std::thread::id> m_threads;
};

/// Subscribes every event of a full-screen advert to the log, by the trace's names.
template <class Ad>
void Listen(Ad& ad, EventLog& log) {
    ad.OnLoaded().Subscribe([&log] { log.Add("loaded"); });
    ad.OnFailedToLoad().Subscribe([&log](const AdError& e) { log.Add("failed_to_load: " + e.message); });
    ad.OnOpening().Subscribe([&log] { log.Add("opened"); });
    ad.OnClosed().Subscribe([&log] { log.Add("closed"); });
    ad.OnFailedToShow().Subscribe([&log](const AdError& e) { log.Add("failed_to_show: " + e.message); });
    if constexpr (requires { ad.OnUserEarnedReward(); })
        ad.OnUserEarnedReward().Subscribe([&log](const Reward& r) { log.Add("reward " + r.type); });
}

/// A headless world with a freshly installed network (0.5 s loads, a 10 s rewarded countdown),
/// stepped at 60 frames a second, its trace kept in memory.
class AdFixture : public ::testing::Test {
protected:
    static AdNetworkSettings DefaultSettings() {
        AdNetworkSettings settings;
        settings.init_latency = 0.25;
        settings.load_latency = 0.5;
        settings.show_seconds = {0, 5, 10, 3};
        return settings;
    }

    explicit AdFixture(AdNetworkSettings settings = DefaultSettings()) {
        world->GetTrace().OpenMemory();
        network = &AdNetwork::Install(*world, settings);
    }

    /// Frames run, then every event due by then is raised and recorded.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step();
        network->WaitForPendingEvents();
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    /// Loads `ad` and steps until its load answered.
    template <class Ad>
    void LoadNow(Ad& ad) {
        ad.LoadAd(AdRequest{});
        StepSeconds(network->GetSettings().load_latency + 0.05);
    }

    /// The `ad` trace events of one format, by event name.
    std::vector<std::string> Traced(AdFormat format) {
        std::vector<std::string> out;
        for (const auto& line : world->GetTrace().Lines())
            if (IsAd(line, format)) out.push_back(line.value("what", ""));
        return out;
    }
    /// The frame at which the trace recorded `event` of `format` for the n-th time, or -1.
    std::int64_t TracedFrame(AdFormat format, const std::string& event, int n = 0) {
        for (const auto& line : world->GetTrace().Lines())
            if (IsAd(line, format) && line.value("what", "") == event && n-- == 0) return line.value("frame", std::int64_t{-1});
        return -1;
    }

    static bool IsAd(const nlohmann::json& line, AdFormat format) {
        return line.value("event", "") == "ad" && line.value("format", "") == FormatName(format);
    }

    vintrel::test::TestWorld world;
    AdNetwork* network = nullptr;
};

}  // namespace ads_test
