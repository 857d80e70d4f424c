#include "tests/support/TestWorld.h"

#include "engine/app/GameWorld.h"
#include "engine/input/InputSource.h"

namespace vintrel::test {

namespace {
/// Events queued by the test, delivered on the next polled frame.
class QueuedInput : public engine::InputSource {
public:
    void Poll(std::int64_t, std::vector<engine::InputEvent>& out) override {
        out.insert(out.end(), m_queue.begin(), m_queue.end());
        m_queue.clear();
    }
    std::vector<engine::InputEvent> m_queue;
};
}  // namespace

TestWorld::TestWorld(std::string assets) : TestWorld(std::move(assets), nullptr) {}

TestWorld::TestWorld(std::string assets, std::unique_ptr<engine::Prefs> prefs) {
    engine::GameWorld::Settings settings;
    settings.assets_root = assets;
    settings.prefs = std::move(prefs);
    settings.input = std::make_unique<QueuedInput>();
    m_world = std::make_unique<engine::GameWorld>(std::move(settings));
    m_world->GetTrace().OpenMemory();
    m_world->GetLog().SetSink([this](engine::Log::Level, std::string_view text) { m_log.emplace_back(text); });
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) m_world->Step();
}

void TestWorld::Press(glm::vec2 position) {
    static_cast<QueuedInput*>(engine::Input::Of(*m_world).GetSource())->m_queue.push_back(engine::InputEvent::Down(position));
}

void TestWorld::Release() {
    static_cast<QueuedInput*>(engine::Input::Of(*m_world).GetSource())->m_queue.push_back(engine::InputEvent::Up());
}

void TestWorld::Move(glm::vec2 position) {
    static_cast<QueuedInput*>(engine::Input::Of(*m_world).GetSource())->m_queue.push_back(engine::InputEvent::Move(position));
}

void TestWorld::Queue(engine::InputEvent event) {
    static_cast<QueuedInput*>(engine::Input::Of(*m_world).GetSource())->m_queue.push_back(std::move(event));
}

void TestWorld::Back() {
    static_cast<QueuedInput*>(engine::Input::Of(*m_world).GetSource())->m_queue.push_back(engine::InputEvent::BackKey());
}

std::vector<std::string> TestWorld::Events() const {
    std::vector<std::string> out;
    for (const auto& line : m_world->GetTrace().Lines()) out.push_back(line["event"].get<std::string>());
    return out;
}

}  // namespace vintrel::test
