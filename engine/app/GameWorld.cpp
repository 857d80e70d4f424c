#include "engine/app/GameWorld.h"

#include <string>
#include <variant>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/device/HeadlessDevice.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderFrame.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/UiCollector.h"
#include "engine/ui/UiLocator.h"

namespace engine {

GameWorld::GameWorld(Settings settings) : World(World::Settings{settings.fixed_frame_time, settings.seed}) {
    Input& input = AddService(std::make_shared<Input>());
    if (settings.input) input.SetSource(std::move(settings.input));
    input.SetTargetResolver([this](std::string_view name) { return UiLocator::ScreenCentreOf(*this, name); });

    Prefs& prefs =
        AddService(settings.prefs ? std::shared_ptr<Prefs>(std::move(settings.prefs)) : std::make_shared<MemoryPrefs>());
    prefs.SetWriteObserver([this](std::string_view key, const Prefs::Value& value, bool saved) {
        nlohmann::json v = std::holds_alternative<int>(value) ? nlohmann::json(std::get<int>(value))
                                                              : nlohmann::json(std::get<std::string>(value));
        TraceEvent("prefs", {{"key", key}, {"value", std::move(v)}, {"ok", saved}});
    });

    Device& device =
        AddService(settings.device ? std::shared_ptr<Device>(std::move(settings.device)) : std::make_shared<HeadlessDevice>());
    device.SetListener([this](const DeviceEvent& event) {
        if (event.kind == DeviceEvent::Kind::Vibrate) TraceEvent("vibrate", {{"strength", event.strength}});
        else if (event.kind == DeviceEvent::Kind::Share)
            TraceEvent("share", {{"path", event.share.filePath}, {"text", event.share.text}, {"url", event.share.url}});
        else TraceEvent("open_url", {{"url", event.url}});
    });

    Renderer& renderer = AddService(settings.renderer ? std::shared_ptr<Renderer>(std::move(settings.renderer))
                                                      : std::make_shared<NullRenderer>());
    AddService(std::make_shared<Resources>(*this, settings.assets_root));
    SceneManager& scenes = AddService(std::make_shared<SceneManager>(*this));
    // The registry lives for the process; the world only borrows it.
    AddService(std::shared_ptr<ComponentTypes>(std::shared_ptr<void>(), &ComponentRegistry::Get()));

    AddFrameStep(FramePhase::Input, [this, &input] {
        input.BeginFrame(GetTime().FrameCount());
        if (const auto pause = input.TakeApplicationPause(); pause && *pause != IsApplicationPaused())
            SetApplicationPaused(*pause);
    });
    AddFrameStep(FramePhase::Physics, [this] { PhysicsWorld2D::StepAll(*this, GetTime().DeltaTime()); });
    // The collectors overwrite the frame in place, keeping its storage from frame to frame.
    auto frame = std::make_shared<RenderFrame>();
    AddFrameStep(FramePhase::Draw, [this, &renderer, frame] {
        RenderCollector::Collect(*this, *frame);
        UiCollector::Collect(*this, frame->canvases);
        renderer.DrawFrame(*frame);
    });
    AddFrameStep(FramePhase::Present, [&renderer] { renderer.Present(); });
    AddFrameStep(FramePhase::SceneSwitch, [&scenes] { scenes.EndOfFrame(); });
}

}  // namespace engine
