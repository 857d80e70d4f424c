#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sdk/ads/AdNetworkSettings.h"
#include "engine/sdk/ads/AdSignal.h"
#include "engine/sdk/ads/internal/AdEventQueue.h"
#include "engine/sdk/ads/internal/AdSlot.h"

namespace engine {
class World;
}

namespace engine::ads {

class AdNetworkHost;
class AdOverlay;

/// The network's state behind AdNetwork and the advert handles. Frame-loop operations are
/// marked; the rest is safe from any thread.
class AdNetworkCore : public std::enable_shared_from_this<AdNetworkCore> {
public:
    AdNetworkCore(World& world, const AdNetworkSettings& settings);
    ~AdNetworkCore();

    World& GetWorld() const { return m_world; }
    AdNetworkSettings& Settings() { return m_settings; }  // frame loop
    AdEventQueue& Queue() { return m_queue; }
    /// The frame loop's thread (the one that created the network).
    bool OnFrameThread() const { return std::this_thread::get_id() == m_frameThread; }

    // ---- start-up ------------------------------------------------------------------------
    void Initialize(std::function<void(const InitializationStatus&)> on_complete);  // frame loop
    bool IsInitialized() const { return m_initialized.load(); }
    RequestConfiguration GetRequestConfiguration() const;
    void SetRequestConfiguration(const RequestConfiguration& configuration);
    std::atomic<bool> pauseGameInBackground{true};

    // ---- adverts (frame loop) ----------------------------------------------------------
    /// Starts loading; the answer comes on the network's thread after the load latency.
    /// `answer`, when given, runs there in place of the loaded / failed-to-load signals (an
    /// app-open advert hands itself over that way).
    void Load(const std::shared_ptr<AdSlot>& slot, std::function<void(const std::optional<AdError>&)> answer = {});
    void Show(const std::shared_ptr<AdSlot>& slot);
    /// A banner's strip, drawn while it is loaded and shown.
    void AttachBannerStrip(const std::shared_ptr<AdSlot>& slot);
    void SetBannerShown(AdSlot& slot, bool shown);
    void DestroyBanner(AdSlot& slot);
    bool IsOverlayShowing() const { return static_cast<bool>(m_overlay); }

    // ---- the overlay's reports (frame loop) ----------------------------------------------
    void CountdownEnded(const std::shared_ptr<AdSlot>& slot);
    void OverlayClosed(const std::shared_ptr<AdSlot>& slot, bool reward_earned);

    // ---- frame loop hooks (AdNetworkHost) ------------------------------------------------
    void AttachHost(AdNetworkHost& host);
    AdNetworkHost* GetHost() const { return m_host.Get(); }
    /// Start of the host's frame: moves the clock, records raised events, runs queued actions.
    void Frame();
    void ApplicationPaused(bool paused);
    AdSignal<AppState> appStateChanged;
    /// Any thread.
    void RunOnNextFrame(std::function<void()> action);
    /// Waits for due events and records them (frame loop).
    void WaitForPendingEvents();

    /// Writes an `ad` trace event now (frame loop).
    void Trace(AdFormat format, std::string_view event, const std::string& message = {});

private:
    struct Note {
        AdFormat format;
        std::string event;
        std::string message;
    };
    struct Action {
        std::int64_t stamp;
        std::function<void()> run;
    };

    double Now() const;
    /// Raises one of the slot's events on the network's thread at `due`, noting it for the trace.
    void Raise(double due, const std::shared_ptr<AdSlot>& slot, std::string event, std::string message,
               std::function<void(AdSlot&)> raise);
    void RaiseFailedToShow(const std::shared_ptr<AdSlot>& slot, std::string message);
    void RecordNotes();
    void RunActions(std::int64_t frame);
    std::int64_t ActionStamp() const;
    void PauseGame();
    void ResumeGame();

    World& m_world;
    AdNetworkSettings m_settings;
    const std::thread::id m_frameThread;
    std::mt19937_64 m_random;

    mutable std::mutex m_mutex;  // guards the fields down to m_actions
    RequestConfiguration m_requestConfiguration;
    std::vector<Note> m_notes;
    std::vector<Action> m_actions;

    std::atomic<bool> m_initialized{false};
    bool m_initializing = false;
    std::vector<std::function<void(const InitializationStatus&)>> m_initCallbacks;
    std::atomic<std::int64_t> m_hostFrame{-1};
    AppState m_appState = AppState::Foreground;

    Ref<AdNetworkHost> m_host;
    Ref<AdOverlay> m_overlay;
    float m_savedTimeScale = 1;
    bool m_savedAudioPaused = false;

    AdEventQueue m_queue;  // last: its thread stops first, while everything it touches still lives
};

}  // namespace engine::ads
