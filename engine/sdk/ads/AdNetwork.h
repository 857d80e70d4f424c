#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "engine/sdk/ads/AdNetworkSettings.h"
#include "engine/sdk/ads/AdSignal.h"
#include "engine/sdk/ads/AdTypes.h"
#include "engine/sdk/ads/NextFrameQueue.h"

namespace engine {
class World;
}

namespace engine::ads {

class AdNetworkCore;

/// The world's local advert network: serves banner, interstitial, rewarded and app-open
/// adverts (BannerView, InterstitialAd, RewardedAd, AppOpenAd), draws the shown ones as an
/// engine overlay and reports what happens through the adverts' signals.
///
/// Threads:
/// - Call every operation from the frame loop's thread (the next-frame queue from any thread).
/// - Advert events (loaded, failed, opened, closed, reward, ...) and AppOpenAd::Load's answer
///   are raised on the network's own thread: handlers must only set fields that the frame loop
///   reads under a lock or as atomics, or move work onto the frame loop with RunOnNextFrame.
/// - Initialize's completion, the application-state notifier and the next-frame actions run on
///   the frame loop.
///
/// While an overlay is up, the world's time scale is 0 and game audio is paused; both go back
/// to what they were before it when it closes.
class AdNetwork {
public:
    /// The world's network; installs one with default settings on first use.
    static AdNetwork& Of(World& world);
    /// Replaces the world's network (adverts of the old one stop working) and returns it.
    static AdNetwork& Install(World& world, const AdNetworkSettings& settings);
    /// The world's network if one was installed or asked for, else nullptr.
    static AdNetwork* Find(World& world);

    AdNetwork(World& world, const AdNetworkSettings& settings);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    const AdNetworkSettings& GetSettings() const;
    /// Fill rate of one format from now on (0..1).
    void SetFillRate(AdFormat format, double rate);
    void SetViewerMode(ViewerMode mode);
    void SetReportOrder(ReportOrder order);
    void SetLoadLatency(double seconds);

    // ---- start-up --------------------------------------------------------------------------

    /// Whether the game should pause while in the background (kept; this network never leaves
    /// the foreground on its own).
    void SetPauseGameInBackground(bool pause);
    bool GetPauseGameInBackground() const;
    void SetRequestConfiguration(const RequestConfiguration& configuration);
    RequestConfiguration GetRequestConfiguration() const;
    /// Starts the network; `on_complete` runs on the frame loop init_latency seconds later.
    /// A second call only adds its callback (run at once, next frame, when already started).
    void Initialize(std::function<void(const InitializationStatus&)> on_complete);
    bool IsInitialized() const;

    // ---- frame loop ------------------------------------------------------------------------

    /// Raised on the frame loop when the world's application pause changes (window focus,
    /// minimise): paused → Background, resumed → Foreground.
    AdSignal<AppState>& OnAppStateChanged();
    /// Runs `action` on the frame loop during the next frame. Any thread.
    void RunOnNextFrame(std::function<void()> action);
    /// The same queue as a hold that handlers may keep after this network object is gone.
    NextFrameQueue GetNextFrameQueue() const { return NextFrameQueue(m_core); }

    // ---- inspection (tests, tools) -------------------------------------------------------

    /// Blocks until the network's thread has raised every event due by the last frame's time.
    void WaitForPendingEvents();
    /// The network's own thread, on which advert events are raised.
    std::thread::id GetEventThreadId() const;
    /// An interstitial, rewarded or app-open advert is on screen.
    bool IsOverlayShowing() const;
    World& GetWorld() const;

private:
    // The adverts keep hold of the internals.
    friend class BannerView;
    friend class FullScreenAd;
    friend class AppOpenAd;
    const std::shared_ptr<AdNetworkCore>& GetCore() const { return m_core; }

    std::shared_ptr<AdNetworkCore> m_core;
};

}  // namespace engine::ads
