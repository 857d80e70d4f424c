#include "engine/sdk/ads/internal/AdNetworkCore.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/sdk/ads/internal/AdBannerStrip.h"
#include "engine/sdk/ads/internal/AdNetworkHost.h"
#include "engine/sdk/ads/internal/AdOverlay.h"

namespace engine::ads {

namespace {
constexpr const char* EMPTY_UNIT = "Ad unit id is empty";
constexpr const char* NO_FILL = "No fill";
constexpr const char* NOT_LOADED = "The advert is not loaded";
constexpr const char* SHOWN_ALREADY = "The advert was shown already";
constexpr const char* OVERLAY_BUSY = "Another advert is on screen";
constexpr const char* VIEWER_FAILED = "The viewer could not play the advert";
}  // namespace

AdNetworkCore::AdNetworkCore(World& world, const AdNetworkSettings& settings)
    : m_world(world),
      m_settings(settings),
      m_frameThread(std::this_thread::get_id()),
      m_random(settings.seed),
      m_queue(settings.lockstep) {}

AdNetworkCore::~AdNetworkCore() = default;

double AdNetworkCore::Now() const { return m_world.GetTime().UnscaledTime(); }

// ---- start-up ------------------------------------------------------------------------------

void AdNetworkCore::Initialize(std::function<void(const InitializationStatus&)> on_complete) {
    if (on_complete) m_initCallbacks.push_back(std::move(on_complete));
    if (m_initialized) {
        RunOnNextFrame([this] {
            auto callbacks = std::move(m_initCallbacks);
            m_initCallbacks.clear();
            for (auto& callback : callbacks) callback(InitializationStatus{true});
        });
        return;
    }
    if (m_initializing) return;
    m_initializing = true;
    m_queue.Post(Now() + m_settings.init_latency, [this] {
        m_initialized = true;
        // The completion runs on the frame loop, with whatever callbacks were added meanwhile.
        RunOnNextFrame([this] {
            auto callbacks = std::move(m_initCallbacks);
            m_initCallbacks.clear();
            for (auto& callback : callbacks) callback(InitializationStatus{true});
        });
    });
}

RequestConfiguration AdNetworkCore::GetRequestConfiguration() const {
    std::lock_guard lock(m_mutex);
    return m_requestConfiguration;
}

void AdNetworkCore::SetRequestConfiguration(const RequestConfiguration& configuration) {
    std::lock_guard lock(m_mutex);
    m_requestConfiguration = configuration;
}

// ---- adverts -------------------------------------------------------------------------------

void AdNetworkCore::Trace(AdFormat format, std::string_view event, const std::string& message) {
    nlohmann::json fields{{"format", FormatName(format)}, {"what", event}};
    if (!message.empty()) fields["message"] = message;
    m_world.TraceEvent("ad", std::move(fields));
}

void AdNetworkCore::Raise(double due, const std::shared_ptr<AdSlot>& slot, std::string event, std::string message,
                          std::function<void(AdSlot&)> raise) {
    m_queue.Post(due, [this, slot, event = std::move(event), message = std::move(message), raise = std::move(raise)] {
        if (slot->IsDestroyed()) return;
        {
            std::lock_guard lock(m_mutex);
            m_notes.push_back(Note{slot->GetFormat(), event, message});
        }
        raise(*slot);
    });
}

void AdNetworkCore::RaiseFailedToShow(const std::shared_ptr<AdSlot>& slot, std::string message) {
    const AdError error{message};
    Raise(Now(), slot, "failed_to_show", std::move(message), [error](AdSlot& s) { s.failedToShow.Raise(error); });
}

void AdNetworkCore::Load(const std::shared_ptr<AdSlot>& slot, std::function<void(const std::optional<AdError>&)> answer) {
    Trace(slot->GetFormat(), "request");
    const std::uint64_t load = slot->BeginLoad();
    const bool has_unit = !slot->GetUnitId().empty();
    const double rate = m_settings.fill_rate[static_cast<int>(slot->GetFormat())];
    // Every load draws, so one format's settings never shift another's fills.
    const bool filled = has_unit && std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < rate;
    const double due = has_unit ? Now() + m_settings.load_latency : Now();
    std::optional<AdError> error;
    if (!filled) error = AdError{has_unit ? NO_FILL : EMPTY_UNIT};
    m_queue.Post(due, [this, slot, load, filled, error, answer = std::move(answer)] {
        if (!slot->FinishLoad(load, filled)) return;
        {
            std::lock_guard lock(m_mutex);
            m_notes.push_back(Note{slot->GetFormat(), filled ? "loaded" : "failed_to_load", error ? error->message : ""});
        }
        if (answer) answer(error);
        else if (filled) slot->loaded.Raise();
        else slot->failedToLoad.Raise(*error);
    });
}

void AdNetworkCore::Show(const std::shared_ptr<AdSlot>& slot) {
    Trace(slot->GetFormat(), "show");
    const AdSlot::State state = slot->GetState();
    if (state == AdSlot::State::Shown) return RaiseFailedToShow(slot, SHOWN_ALREADY);
    if (state != AdSlot::State::Loaded) return RaiseFailedToShow(slot, NOT_LOADED);
    if (m_overlay) return RaiseFailedToShow(slot, OVERLAY_BUSY);
    slot->TakeForShow();
    if (m_settings.viewer == ViewerMode::Fail) return RaiseFailedToShow(slot, VIEWER_FAILED);

    PauseGame();
    const int format = static_cast<int>(slot->GetFormat());
    AdOverlay::Plan plan{m_settings.show_seconds[format], m_settings.viewer, m_settings.early_close_seconds};
    m_overlay = &AdOverlay::Create(m_world, weak_from_this(), slot, plan);
    const double now = Now();
    const AdValue value = m_settings.paid_value;
    Raise(now, slot, "opened", {}, [](AdSlot& s) { s.opened.Raise(); });
    Raise(now, slot, "impression", {}, [](AdSlot& s) { s.impression.Raise(); });
    Raise(now, slot, "paid", {}, [value](AdSlot& s) { s.paid.Raise(value); });
}

void AdNetworkCore::CountdownEnded(const std::shared_ptr<AdSlot>& slot) {
    if (slot->GetFormat() != AdFormat::Rewarded || m_settings.report_order != ReportOrder::RewardClose) return;
    const Reward reward = m_settings.reward;
    Raise(Now(), slot, "reward", {}, [reward](AdSlot& s) { s.reward.Raise(reward); });
}

void AdNetworkCore::OverlayClosed(const std::shared_ptr<AdSlot>& slot, bool reward_earned) {
    m_overlay = nullptr;
    ResumeGame();
    const double now = Now();
    const Reward reward = m_settings.reward;
    auto close = [&](double due) { Raise(due, slot, "closed", {}, [](AdSlot& s) { s.closed.Raise(); }); };
    auto grant = [&](double due) { Raise(due, slot, "reward", {}, [reward](AdSlot& s) { s.reward.Raise(reward); }); };
    if (slot->GetFormat() != AdFormat::Rewarded || !reward_earned) return close(now);
    switch (m_settings.report_order) {
        case ReportOrder::RewardClose:  // the reward went out when the countdown ended
            close(now);
            break;
        case ReportOrder::CloseReward:
            close(now);
            grant(now);
            break;
        case ReportOrder::Twice:
            grant(now);
            close(now);
            grant(now);
            close(now);
            break;
        case ReportOrder::Late:
            close(now);
            grant(now + m_settings.late_report_delay);
            break;
    }
}

void AdNetworkCore::PauseGame() {
    Time& time = m_world.GetTime();
    AudioDevice& audio = AudioDevice::Of(m_world);
    m_savedTimeScale = time.TimeScale();
    m_savedAudioPaused = audio.IsPaused();
    time.SetTimeScale(0);
    audio.SetPaused(true);
}

void AdNetworkCore::ResumeGame() {
    m_world.GetTime().SetTimeScale(m_savedTimeScale);
    AudioDevice::Of(m_world).SetPaused(m_savedAudioPaused);
}

// ---- banners -------------------------------------------------------------------------------

void AdNetworkCore::AttachBannerStrip(const std::shared_ptr<AdSlot>& slot) {
    slot->bannerStrip = &AdBannerStrip::Create(m_world, slot).GetObject();
}

void AdNetworkCore::SetBannerShown(AdSlot& slot, bool shown) {
    slot.bannerShown = shown;
    Trace(AdFormat::Banner, shown ? "show" : "hidden");
}

void AdNetworkCore::DestroyBanner(AdSlot& slot) {
    slot.Destroy();
    if (SceneObject* strip = slot.bannerStrip.Get()) m_world.Destroy(*strip);
    slot.bannerStrip = nullptr;
}

// ---- frame loop ----------------------------------------------------------------------------

void AdNetworkCore::AttachHost(AdNetworkHost& host) { m_host = &host; }

void AdNetworkCore::Frame() {
    const std::int64_t frame = m_world.GetTime().FrameCount();
    m_hostFrame = frame;
    m_queue.Advance(Now());
    RecordNotes();
    RunActions(frame);
}

void AdNetworkCore::WaitForPendingEvents() {
    m_queue.WaitUntilIdle();
    RecordNotes();
}

void AdNetworkCore::RecordNotes() {
    std::vector<Note> notes;
    {
        std::lock_guard lock(m_mutex);
        notes.swap(m_notes);
    }
    for (const Note& note : notes) Trace(note.format, note.event, note.message);
}

std::int64_t AdNetworkCore::ActionStamp() const {
    if (!OnFrameThread()) return m_hostFrame.load();
    const std::int64_t count = m_world.GetTime().FrameCount();
    return m_world.IsInFrame() ? count : count - 1;
}

void AdNetworkCore::RunOnNextFrame(std::function<void()> action) {
    if (!action) return;
    const std::int64_t stamp = ActionStamp();
    std::lock_guard lock(m_mutex);
    m_actions.push_back(Action{stamp, std::move(action)});
}

void AdNetworkCore::RunActions(std::int64_t frame) {
    std::vector<Action> due;
    {
        std::lock_guard lock(m_mutex);
        auto later =
            std::stable_partition(m_actions.begin(), m_actions.end(), [frame](const Action& a) { return a.stamp < frame; });
        due.assign(std::make_move_iterator(m_actions.begin()), std::make_move_iterator(later));
        m_actions.erase(m_actions.begin(), later);
    }
    for (Action& action : due) action.run();
}

void AdNetworkCore::ApplicationPaused(bool paused) {
    const AppState state = paused ? AppState::Background : AppState::Foreground;
    if (state == m_appState) return;
    m_appState = state;
    appStateChanged.Raise(state);
}

}  // namespace engine::ads
