#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "engine/core/World.h"

// The core world on its own: no subsystem is linked in, so what runs is only what the test
// registers.

namespace {

using Log = std::vector<std::string>;

/// A core world that lets the test wire steps and services in, as a builder of a full world does.
class BareWorld : public engine::World {
public:
    using World::AddFrameStep;
    using World::AddService;
};

/// Writes its per-frame hooks, its destroy hook and its routine's end-of-frame wake into the log.
class Hooks : public engine::Component {
public:
    Log* log = nullptr;

protected:
    void OnStart() override {
        log->push_back("start");
        StartRoutine(AtEndOfFrame());
    }
    void OnUpdate() override { log->push_back("update"); }
    void OnLateUpdate() override { log->push_back("late"); }
    void OnImmediateDraw() override { log->push_back("immediate draw"); }
    void OnDestroy() override { log->push_back("destroy"); }

private:
    engine::Routine AtEndOfFrame() {
        co_await engine::EndOfFrame{};
        log->push_back("end of frame");
    }
};

TEST(WorldPhases, RunAtTheirPointsOfTheFrameInRegistrationOrder) {
    Log log;
    BareWorld world;
    for (const auto& [phase, name] : std::vector<std::pair<engine::FramePhase, std::string>>{
             {engine::FramePhase::SceneSwitch, "[scene switch]"},
             {engine::FramePhase::Present, "[present]"},
             {engine::FramePhase::Draw, "[draw 1]"},
             {engine::FramePhase::Physics, "[physics]"},
             {engine::FramePhase::Input, "[input]"},
             {engine::FramePhase::Draw, "[draw 2]"},
         })
        world.AddFrameStep(phase, [&log, name] { log.push_back(name); });
    engine::SceneObject& object = world.CreateObject("Hooks");
    object.AddComponent<Hooks>().log = &log;
    world.AddFrameStep(engine::FramePhase::Present, [&] {
        if (world.GetTime().FrameCount() == 0) world.Destroy(object);
    });

    world.Step();

    EXPECT_EQ(log, (Log{"[input]", "start", "[physics]", "update", "late", "[draw 1]", "[draw 2]", "immediate draw", "[present]",
                        "end of frame", "destroy", "[scene switch]"}));
}

struct Counter {
    int value = 0;
};

/// Notes in a shared log when it goes, to show the teardown order.
struct Noted {
    Noted(Log& log, std::string name) : log(log), name(std::move(name)) {}
    Noted(const Noted&) = delete;
    ~Noted() { log.push_back(name + " gone"); }
    Log& log;
    std::string name;
};
struct First : Noted {
    using Noted::Noted;
};
struct Second : Noted {
    using Noted::Noted;
};

/// Reads a service from its destroy hook.
class ReadsCounterOnDestroy : public engine::Component {
public:
    Log* log = nullptr;

protected:
    void OnDestroy() override { log->push_back("destroy hook sees " + std::to_string(GetWorld().GetService<Counter>().value)); }
};

TEST(WorldServices, AreFoundByTypeOnePerTypeAndOutliveEveryObject) {
    Log log;
    {
        BareWorld world;
        EXPECT_EQ(world.FindService<Counter>(), nullptr);
        EXPECT_THROW(world.GetService<Counter>(), std::logic_error);

        world.AddService(std::make_shared<First>(log, "first"));
        world.AddService(std::make_shared<Counter>()).value = 7;
        world.AddService(std::make_shared<Second>(log, "second"));
        EXPECT_EQ(world.GetService<Counter>().value, 7);
        EXPECT_THROW(world.AddService(std::make_shared<Counter>()), std::logic_error);
        EXPECT_EQ(world.GetService<Counter>().value, 7);  // the first one stays

        world.CreateObject("Reader").AddComponent<ReadsCounterOnDestroy>().log = &log;
    }
    EXPECT_EQ(log, (Log{"destroy hook sees 7", "second gone", "first gone"}));
}

struct OtherCounter {
    int value = 0;
};

// World and scene state: one object per type, made on first use, the same on every later
// look-up, apart from any other type's (and a scene's apart from the world's).
TEST(WorldAndSceneState, AreOnePerTypeMadeOnFirstUse) {
    engine::World world;
    engine::Scene& scene = world.GetActiveScene();
    EXPECT_EQ(scene.FindState<Counter>(), nullptr);
    world.GetState<Counter>().value = 1;
    world.GetState<OtherCounter>().value = 2;
    EXPECT_EQ(scene.FindState<Counter>(), nullptr) << "the world's state is not the scene's";
    scene.GetState<Counter>().value = 3;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(world.GetState<Counter>().value, 1);
        EXPECT_EQ(world.GetState<OtherCounter>().value, 2);
        ASSERT_NE(scene.FindState<Counter>(), nullptr);
        EXPECT_EQ(scene.FindState<Counter>(), &scene.GetState<Counter>());
        EXPECT_EQ(scene.GetState<Counter>().value, 3);
        EXPECT_EQ(scene.FindState<OtherCounter>(), nullptr);
    }
    EXPECT_EQ(world.AddScene("Second").FindState<Counter>(), nullptr);
}

template <int N>
struct Numbered {
    int value = N;
};

// More state types than the world remembers recent look-ups for, so some share a place there:
// looked up in turns, in both directions, each type still finds its own state.
TEST(WorldAndSceneState, ManyTypesLookedUpInTurnsEachFindTheirOwn) {
    engine::World world;
    constexpr int TYPES = 200;
    std::vector<const void*> first(TYPES);
    auto look_up_all = [&]<int... N>(std::integer_sequence<int, N...>, bool backwards, bool remember) {
        std::vector<std::pair<int, const void*>> seen;
        auto look = [&](int n, auto& state) { seen.emplace_back(state.value == n ? n : -1, &state); };
        if (backwards) (..., look(TYPES - 1 - N, world.GetState<Numbered<TYPES - 1 - N>>()));
        else (look(N, world.GetState<Numbered<N>>()), ...);
        for (const auto& [n, address] : seen) {
            ASSERT_GE(n, 0) << "a type was given another type's state";
            if (remember) first[static_cast<std::size_t>(n)] = address;
            else EXPECT_EQ(address, first[static_cast<std::size_t>(n)]) << "type " << n;
        }
    };
    look_up_all(std::make_integer_sequence<int, TYPES>{}, false, true);
    look_up_all(std::make_integer_sequence<int, TYPES>{}, true, false);
    look_up_all(std::make_integer_sequence<int, TYPES>{}, false, false);
}

class Plain : public engine::Component {};

TEST(WorldWithoutComponentTypes, CopiesPlainObjectsAndRefusesUndeclaredComponents) {
    engine::World world;
    engine::SceneObject& original = world.CreateObject("Original");
    original.GetTransform().SetLocalPosition({1, 2, 0});
    world.CreateObject("Child", &original);

    const engine::SceneObject& copy = world.Instantiate(original);
    EXPECT_EQ(copy.GetTransform().GetLocalPosition(), glm::vec3(1, 2, 0));
    ASSERT_EQ(copy.GetChildCount(), 1u);
    EXPECT_EQ(copy.GetChild(0).GetName(), "Child");

    const Plain& plain = original.AddComponent<Plain>();
    EXPECT_EQ(plain.GetTypeName(), typeid(Plain).name());
    try {
        world.Instantiate(original);
        ADD_FAILURE() << "an undeclared component was copied";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("VINTREL_COMPONENT"), std::string::npos) << e.what();
    }
}

}  // namespace
