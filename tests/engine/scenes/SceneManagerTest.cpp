#include "engine/scenes/SceneManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Fields.h"
#include "engine/core/World.h"
#include "engine/scenes/AsyncOperation.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace scene_manager_test {

// Lifecycle hooks of every probe and actor, as "label:Hook".
std::vector<std::string>& Hooks() {
    static std::vector<std::string> hooks;
    return hooks;
}

class SceneProbe : public engine::Component {
public:
    std::string m_label;
    int m_value = 0;
    engine::Ref<engine::SceneObject> m_target;
    int m_updates = 0;
    VINTREL_FIELDS(SceneProbe, m_label, m_value, m_target)

protected:
    void OnCreate() override { Hooks().push_back(m_label + ":OnCreate"); }
    void OnEnable() override { Hooks().push_back(m_label + ":OnEnable"); }
    void OnDisable() override { Hooks().push_back(m_label + ":OnDisable"); }
    void OnDestroy() override { Hooks().push_back(m_label + ":OnDestroy"); }
    void OnUpdate() override { ++m_updates; }
};

// Added from code to live objects, to act inside a frame.
class SceneActor : public engine::Component {
public:
    explicit SceneActor(std::string label) : m_label(std::move(label)) {}
    std::string m_label;
    std::function<void()> m_update;
    std::function<void()> m_lateUpdate;
    int m_updates = 0;

protected:
    void OnUpdate() override {
        ++m_updates;
        if (m_update) m_update();
    }
    void OnLateUpdate() override {
        if (m_lateUpdate) m_lateUpdate();
    }
    void OnDisable() override { Hooks().push_back(m_label + ":OnDisable"); }
    void OnDestroy() override { Hooks().push_back(m_label + ":OnDestroy"); }
};

}  // namespace scene_manager_test

VINTREL_COMPONENT(scene_manager_test::SceneProbe)

namespace scene_manager_test {
namespace {

using engine::SceneManager;
using engine::SceneObject;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// By hand: Scene::FindRoot is declared but has no definition to link against.
SceneObject* FindRoot(const engine::Scene& scene, const std::string& name) {
    for (std::size_t i = 0; i < scene.GetRootCount(); ++i)
        if (scene.GetRoot(i).GetName() == name) return &scene.GetRoot(i);
    return nullptr;
}

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Hooks().clear(); }

    SceneManager& Scenes() { return engine::SceneManager::Of(*world); }
    std::string ActiveName() { return world->GetActiveScene().GetName(); }
    SceneObject* Root(const std::string& name) { return FindRoot(world->GetActiveScene(), name); }
    SceneProbe& ProbeOn(const std::string& root) {
        SceneObject* object = Root(root);
        if (!object || !object->GetComponent<SceneProbe>()) throw std::runtime_error("no probe on " + root);
        return *object->GetComponent<SceneProbe>();
    }
    // Names of the scene_load trace events, in order.
    std::vector<std::string> SceneLoads() {
        std::vector<std::string> out;
        for (const auto& line : world->GetTrace().Lines())
            if (line["event"] == "scene_load") out.push_back(line["name"].get<std::string>());
        return out;
    }
    void LoadA() {
        ASSERT_TRUE(Scenes().LoadScene("SceneTestA"));
        ASSERT_EQ(ActiveName(), "SceneTestA");
    }

    vintrel::test::TestWorld world;
};

TEST_F(SceneManagerTest, LoadBetweenFramesSwitchesAtOnce) {
    ASSERT_TRUE(Scenes().LoadScene("SceneTestA"));
    EXPECT_EQ(ActiveName(), "SceneTestA");
    EXPECT_EQ(world->GetSceneCount(), 1u);
    ASSERT_EQ(world->GetActiveScene().GetRootCount(), 3u);
    EXPECT_EQ(world->GetActiveScene().GetRoot(2).GetName(), "Desk");
    EXPECT_THAT(Hooks(), ElementsAre("alpha:OnCreate", "alpha:OnEnable", "linker:OnCreate", "linker:OnEnable", "lamp:OnCreate",
                                     "lamp:OnEnable"));

    // References name root objects of the scene, and point at the live copies.
    const SceneProbe& linker = ProbeOn("Linker");
    ASSERT_TRUE(linker.m_target);
    EXPECT_FALSE(linker.m_target->IsTemplate()) << "a reference across roots still points at the scene's template";
    EXPECT_EQ(linker.m_target.Get(), Root("Alpha")->Find("Child"));
    EXPECT_EQ(ProbeOn("Desk").m_target.Get(), Root("Desk")->Find("Bulb"));
    EXPECT_EQ(ProbeOn("Alpha").m_value, 5);

    engine::Ref<SceneObject> alpha = Root("Alpha");
    ASSERT_TRUE(Scenes().LoadScene("SceneTestB"));
    EXPECT_EQ(ActiveName(), "SceneTestB");
    EXPECT_EQ(world->GetSceneCount(), 1u);
    EXPECT_FALSE(alpha);
    EXPECT_NE(Root("Beta"), nullptr);
    EXPECT_THAT(Hooks(), Contains("alpha:OnDestroy"));
    EXPECT_THAT(SceneLoads(), ElementsAre("SceneTestA", "SceneTestB"));
}

TEST_F(SceneManagerTest, LoadInsideAFrameSwitchesAtTheEndOfThatFrame) {
    LoadA();
    world.Step();
    engine::Ref<SceneObject> alpha = Root("Alpha");
    std::vector<std::string> log;
    bool loaded = false;
    auto& first = Root("Alpha")->AddComponent<SceneActor>("first");
    auto& last = Root("Desk")->AddComponent<SceneActor>("last");
    first.m_update = [&] {
        if (!loaded) loaded = Scenes().LoadScene("SceneTestB");
        log.push_back("first update in " + ActiveName());
    };
    last.m_update = [&] { log.push_back("last update in " + ActiveName()); };
    first.m_lateUpdate = [&] { log.push_back(std::string("first late, alpha ") + (alpha ? "alive" : "gone")); };

    world.Step();
    EXPECT_TRUE(loaded);
    EXPECT_THAT(log, ElementsAre("first update in SceneTestA", "last update in SceneTestA", "first late, alpha alive"));
    EXPECT_EQ(ActiveName(), "SceneTestB");
    EXPECT_FALSE(alpha);
    EXPECT_THAT(Hooks(), Contains("first:OnDestroy"));
    EXPECT_THAT(Hooks(), Contains("beta:OnEnable"));
    EXPECT_THAT(SceneLoads(), ElementsAre("SceneTestA", "SceneTestB"));

    world.Step();
    EXPECT_EQ(log.size(), 3u) << "the old scene's components are gone";
    EXPECT_EQ(ProbeOn("Beta").m_updates, 1);
}

TEST_F(SceneManagerTest, KeptObjectSurvivesASingleLoadAndKeepsUpdating) {
    LoadA();
    SceneObject& keeper = world->CreateObject("Keeper");
    SceneObject& part = world->CreateObject("Part", &keeper);
    auto& actor = part.AddComponent<SceneActor>("kept");
    world->KeepAcrossSceneLoads(part);  // keeps the whole root
    engine::Ref<SceneObject> kept = &keeper;
    engine::Ref<SceneObject> alpha = Root("Alpha");
    world.Step();
    ASSERT_EQ(actor.m_updates, 1);

    ASSERT_TRUE(Scenes().LoadScene("SceneTestB"));
    EXPECT_FALSE(alpha);
    ASSERT_TRUE(kept);
    EXPECT_EQ(keeper.GetScene(), &world->GetPersistentScene());
    EXPECT_EQ(keeper.Find("Part"), &part);
    world.Step(2);
    EXPECT_EQ(actor.m_updates, 3);
    EXPECT_THAT(Hooks(), Not(Contains("kept:OnDisable")));
    EXPECT_NE(world->FindObjectOfType<SceneActor>(), nullptr);
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheCurrentScene) {
    LoadA();
    engine::Ref<SceneObject> alpha = Root("Alpha");
    ASSERT_TRUE(Scenes().LoadScene("SceneTestB", SceneManager::Mode::Additive));
    EXPECT_EQ(world->GetSceneCount(), 2u);
    EXPECT_EQ(ActiveName(), "SceneTestA");
    ASSERT_TRUE(alpha);
    ASSERT_NE(FindRoot(world->GetScene(1), "Beta"), nullptr);
    EXPECT_EQ(world->GetScene(1).GetName(), "SceneTestB");

    world.Step();
    EXPECT_EQ(ProbeOn("Alpha").m_updates, 1);
    EXPECT_EQ(FindRoot(world->GetScene(1), "Beta")->GetComponent<SceneProbe>()->m_updates, 1);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    LoadA();
    engine::Ref<SceneObject> alpha = Root("Alpha");
    std::shared_ptr<engine::AsyncOperation> op = Scenes().LoadSceneAsync("SceneTestB");
    op->SetAllowSceneActivation(false);
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        world.Step();
        EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
        EXPECT_FALSE(op->IsDone());
        EXPECT_EQ(ActiveName(), "SceneTestA");
        EXPECT_TRUE(alpha);
    }
    op->SetAllowSceneActivation(true);
    world.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_THAT(op->Error(), IsEmpty());
    EXPECT_EQ(ActiveName(), "SceneTestB");
    EXPECT_FALSE(alpha);
    EXPECT_THAT(SceneLoads(), ElementsAre("SceneTestA", "SceneTestB"));
}

engine::Routine AwaitLoad(std::shared_ptr<engine::AsyncOperation> op, engine::World& world, std::vector<std::string>& log) {
    log.push_back("waiting");
    co_await op;
    log.push_back("resumed in " + world.GetActiveScene().GetName() + (op->IsDone() ? ", done" : ", not done"));
}

TEST_F(SceneManagerTest, RoutineAwaitsAnAsyncLoad) {
    LoadA();
    SceneObject& keeper = world->CreateObject("Keeper");
    world->KeepAcrossSceneLoads(keeper);
    auto& actor = keeper.AddComponent<SceneActor>("waiter");
    std::shared_ptr<engine::AsyncOperation> op = Scenes().LoadSceneAsync("SceneTestB");
    std::vector<std::string> log;
    actor.StartRoutine(AwaitLoad(op, world.Get(), log));
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const bool done_before = op->IsDone();
        world.Step();
        if (!done_before) {
            EXPECT_EQ(log.size(), 1u) << "resumed before the load was done";
        }
    }
    EXPECT_THAT(log, ElementsAre("waiting", "resumed in SceneTestB, done"));
}

TEST_F(SceneManagerTest, ReloadGivesFreshObjectsWithTheFilesValues) {
    LoadA();
    world.Step();
    engine::Ref<SceneObject> old_alpha = Root("Alpha");
    ProbeOn("Alpha").m_value = 99;
    world->CreateObject("Stray");

    ASSERT_TRUE(Scenes().ReloadActiveScene());
    EXPECT_EQ(ActiveName(), "SceneTestA");
    EXPECT_FALSE(old_alpha);
    EXPECT_EQ(Root("Stray"), nullptr);
    EXPECT_EQ(world->GetActiveScene().GetRootCount(), 3u);
    EXPECT_EQ(ProbeOn("Alpha").m_value, 5);
    EXPECT_EQ(ProbeOn("Alpha").m_updates, 0);
    EXPECT_EQ(ProbeOn("Desk").m_target.Get(), Root("Desk")->Find("Bulb"));
    EXPECT_THAT(SceneLoads(), ElementsAre("SceneTestA", "SceneTestA"));
}

struct FailedScene {
    std::string name;
    std::vector<std::string> expected;  // substrings of the reported error
};

TEST_F(SceneManagerTest, FailedLoadLeavesTheCurrentSceneUntouched) {
    const std::vector<FailedScene> cases = {
        {"SceneTestMissing", {"SceneTestMissing", "not found"}},
        {"SceneTestBroken", {"SceneTestBroken.json", "Leaf", "m_lable"}},
        {"SceneTestInvalid", {"SceneTestInvalid.json", "not valid JSON"}},
    };
    LoadA();
    engine::Ref<SceneObject> alpha = Root("Alpha");
    for (const FailedScene& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t log_before = world.LogLines().size();
        EXPECT_FALSE(Scenes().LoadScene(c.name));
        ASSERT_GT(world.LogLines().size(), log_before) << "the failure is reported";
        for (const std::string& part : c.expected) EXPECT_THAT(world.LogLines().back(), HasSubstr(part));

        std::shared_ptr<engine::AsyncOperation> op = Scenes().LoadSceneAsync(c.name);
        world.Step(3);
        EXPECT_TRUE(op->IsDone());
        EXPECT_LT(op->Progress(), 1.0f);
        for (const std::string& part : c.expected) EXPECT_THAT(op->Error(), HasSubstr(part));

        EXPECT_EQ(ActiveName(), "SceneTestA");
        EXPECT_EQ(world->GetSceneCount(), 1u);
        EXPECT_EQ(world->GetActiveScene().GetRootCount(), 3u);
        EXPECT_TRUE(alpha);
        EXPECT_THAT(SceneLoads(), ElementsAre("SceneTestA"));
    }
    EXPECT_EQ(ProbeOn("Alpha").m_updates, 9) << "the scene kept running";
}

}  // namespace
}  // namespace scene_manager_test
