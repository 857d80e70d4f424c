#include "engine/sdk/ads/AdNetwork.h"

#include "engine/core/World.h"
#include "engine/sdk/ads/internal/AdNetworkCore.h"
#include "engine/sdk/ads/internal/AdNetworkHost.h"

namespace engine::ads {

namespace {
struct NetworkSlot {
    std::unique_ptr<AdNetwork> network;
};
}  // namespace

AdNetwork& AdNetwork::Of(World& world) {
    NetworkSlot& slot = world.GetState<NetworkSlot>();
    if (!slot.network) slot.network = std::make_unique<AdNetwork>(world, AdNetworkSettings{});
    return *slot.network;
}

AdNetwork& AdNetwork::Install(World& world, const AdNetworkSettings& settings) {
    NetworkSlot& slot = world.GetState<NetworkSlot>();
    slot.network.reset();
    slot.network = std::make_unique<AdNetwork>(world, settings);
    return *slot.network;
}

AdNetwork* AdNetwork::Find(World& world) { return world.GetState<NetworkSlot>().network.get(); }

AdNetwork::AdNetwork(World& world, const AdNetworkSettings& settings) : m_core(std::make_shared<AdNetworkCore>(world, settings)) {
    SceneObject& object = world.CreateObject("AdNetwork");
    world.KeepAcrossSceneLoads(object);
    AdNetworkHost& host = object.AddComponent<AdNetworkHost>();
    host.SetCore(m_core);
    m_core->AttachHost(host);
}

AdNetwork::~AdNetwork() {
    World& world = m_core->GetWorld();
    if (AdNetworkHost* host = m_core->GetHost()) {
        if (world.IsInFrame()) world.Destroy(host->GetObject());
        else world.DestroyImmediate(host->GetObject());
    }
}

const AdNetworkSettings& AdNetwork::GetSettings() const { return m_core->Settings(); }
void AdNetwork::SetFillRate(AdFormat format, double rate) { m_core->Settings().fill_rate[static_cast<int>(format)] = rate; }
void AdNetwork::SetViewerMode(ViewerMode mode) { m_core->Settings().viewer = mode; }
void AdNetwork::SetReportOrder(ReportOrder order) { m_core->Settings().report_order = order; }
void AdNetwork::SetLoadLatency(double seconds) { m_core->Settings().load_latency = seconds; }

void AdNetwork::SetPauseGameInBackground(bool pause) { m_core->pauseGameInBackground = pause; }
bool AdNetwork::GetPauseGameInBackground() const { return m_core->pauseGameInBackground; }
void AdNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
    m_core->SetRequestConfiguration(configuration);
}
RequestConfiguration AdNetwork::GetRequestConfiguration() const { return m_core->GetRequestConfiguration(); }
void AdNetwork::Initialize(std::function<void(const InitializationStatus&)> on_complete) {
    m_core->Initialize(std::move(on_complete));
}
bool AdNetwork::IsInitialized() const { return m_core->IsInitialized(); }

AdSignal<AppState>& AdNetwork::OnAppStateChanged() { return m_core->appStateChanged; }
void AdNetwork::RunOnNextFrame(std::function<void()> action) { m_core->RunOnNextFrame(std::move(action)); }

void AdNetwork::WaitForPendingEvents() { m_core->WaitForPendingEvents(); }
std::thread::id AdNetwork::GetEventThreadId() const { return m_core->Queue().ThreadId(); }
bool AdNetwork::IsOverlayShowing() const { return m_core->IsOverlayShowing(); }
World& AdNetwork::GetWorld() const { return m_core->GetWorld(); }

}  // namespace engine::ads
