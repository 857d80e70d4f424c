#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

using engine::Component;
using engine::Ref;
using engine::SceneObject;

namespace {

std::vector<std::string> g_calls;

/// Records every hook as "<object>.<hook>".
class Recorder : public Component {
public:
    std::function<void(Recorder&)> on_update;
    std::function<void(Recorder&)> on_create;
    std::function<void(Recorder&)> on_destroy;

protected:
    void Log(const char* hook) { g_calls.push_back(GetName() + "." + hook); }
    void OnCreate() override {
        Log("create");
        if (on_create) on_create(*this);
    }
    void OnEnable() override { Log("enable"); }
    void OnDisable() override { Log("disable"); }
    void OnStart() override { Log("start"); }
    void OnUpdate() override {
        Log("update");
        if (on_update) on_update(*this);
    }
    void OnLateUpdate() override { Log("late"); }
    void OnDestroy() override {
        Log("destroy");
        if (on_destroy) on_destroy(*this);
    }
    void OnApplicationPause(bool paused) override { Log(paused ? "pause" : "resume"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    std::vector<std::string> Take() { return std::exchange(g_calls, {}); }

    vintrel::test::TestWorld world;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CreateEnableStartUpdateLateInFrameOrder) {
    SceneObject& a = world->CreateObject("A");
    a.AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Calls{"A.create", "A.enable"}));
    world.Step();
    EXPECT_EQ(Take(), (Calls{"A.start", "A.update", "A.late"}));
    world.Step();
    EXPECT_EQ(Take(), (Calls{"A.update", "A.late"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersCreateUntilActivated) {
    SceneObject& parent = world->CreateObject("P");
    parent.SetActive(false);
    SceneObject& child = world->CreateObject("C", &parent);
    child.AddComponent<Recorder>();
    world.Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(child.IsActiveSelf());

    parent.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"C.create", "C.enable"}));
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Calls{"C.disable"}));
    parent.SetActive(true);  // created once only
    EXPECT_EQ(Take(), (Calls{"C.enable"}));
}

TEST_F(LifecycleTest, ACreateHookThatSwitchesOtherSubtreesDoesNotDisturbTheWalk) {
    // P's subtree is walked while a hook in it activates one subtree and deactivates another:
    // each walk must keep its own list of what it is visiting.
    SceneObject& other = world->CreateObject("O");
    world->CreateObject("OC", &other).AddComponent<Recorder>();
    other.SetActive(false);
    SceneObject& sleeper = world->CreateObject("S");
    sleeper.AddComponent<Recorder>();
    SceneObject& parent = world->CreateObject("P");
    parent.SetActive(false);
    SceneObject& first = world->CreateObject("A", &parent);
    first.AddComponent<Recorder>().on_create = [&](Recorder&) {
        other.SetActive(true);
        sleeper.SetActive(false);
    };
    world->CreateObject("B", &parent).AddComponent<Recorder>();
    world->CreateObject("C", &parent).AddComponent<Recorder>();
    Take();
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"A.create", "OC.enable", "S.disable", "A.enable", "B.create", "B.enable", "C.create", "C.enable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsCreateButNoEnableOrUpdate) {
    SceneObject& a = world->CreateObject("A");
    auto& r = a.AddComponent<Recorder>();
    r.SetEnabled(false);
    Take();
    world.Step();
    EXPECT_TRUE(Take().empty());
    r.SetEnabled(true);
    world.Step();
    EXPECT_EQ(Take(), (Calls{"A.enable", "A.start", "A.update", "A.late"}));
}

/// Has a late update only: the frame loop stops calling its empty update.
class LateOnly : public Component {
protected:
    void OnLateUpdate() override { g_calls.push_back(GetName() + ".late"); }
};

TEST_F(LifecycleTest, LateStartersAndHooksLeftUnusedKeepTheHierarchyOrder) {
    world->CreateObject("A").AddComponent<Recorder>();
    world->CreateObject("B").AddComponent<LateOnly>();
    SceneObject& c = world->CreateObject("C");
    c.SetActive(false);
    c.AddComponent<Recorder>();
    auto& d = world->CreateObject("D").AddComponent<Recorder>();
    d.SetEnabled(false);
    Take();
    world.Step(2);
    EXPECT_EQ(Take(), (Calls{"A.start", "A.update", "A.late", "B.late", "A.update", "A.late", "B.late"}));

    c.SetActive(true);
    d.SetEnabled(true);
    EXPECT_EQ(Take(), (Calls{"C.create", "C.enable", "D.enable"}));
    world.Step();
    EXPECT_EQ(Take(), (Calls{"C.start", "D.start", "A.update", "C.update", "D.update", "A.late", "B.late", "C.late", "D.late"}));

    c.SetActive(false);
    world.Step();
    c.SetActive(true);
    Take();
    world.Step();
    EXPECT_EQ(Take(), (Calls{"A.update", "C.update", "D.update", "A.late", "B.late", "C.late", "D.late"}));
}

// The frame loop remembers which components its passes found due; every kind of change of
// what is due, between frames or from a hook in the middle of a pass, is seen at once. Objects
// A, B, C with its child c, D, E, F, and N switched off before it ever started.
TEST(LifecycleDuePasses, FollowEveryChangeOfWhatIsDue) {
    // One frame's calls: the objects' names in call order, per pass.
    struct Passes {
        std::string starts, updates, lates;
        bool operator==(const Passes&) const = default;
    };
    struct Objects {
        engine::World& world;
        std::map<char, SceneObject*> object;
        std::map<char, Recorder*> recorder;
    };
    using Change = std::function<void(Objects&)>;
    struct Case {
        std::string what;
        Change setup;  // before the frames that let the loop learn what is due
        char during;   // the object whose update makes the change, or 0: before the frame
        Change change;
        Passes frame1, frame2;
    };
    auto off = [](char name) { return [name](Objects& o) { o.object[name]->SetActive(false); }; };
    auto on = [](char name) { return [name](Objects& o) { o.object[name]->SetActive(true); }; };
    auto enabled = [](char name, bool value) { return [name, value](Objects& o) { o.recorder[name]->SetEnabled(value); }; };
    const Change nothing = [](Objects&) {};
    const std::string all = "ABCcDEF";
    const Passes every{"", all, all};
    const Case cases[] = {
        {"switched off between frames", nothing, 0, off('E'), {"", "ABCcDF", "ABCcDF"}, {"", "ABCcDF", "ABCcDF"}},
        {"switched on between frames", off('E'), 0, on('E'), every, every},
        {"a later one switched on mid-update", off('E'), 'B', on('E'), every, every},
        {"an earlier one switched on mid-update", off('A'), 'C', on('A'), {"", "BCcDEF", all}, every},
        {"a parent switched on mid-update", off('C'), 'A', on('C'), every, every},
        {"a later one switched off mid-update", nothing, 'B', off('D'), {"", "ABCcEF", "ABCcEF"}, {"", "ABCcEF", "ABCcEF"}},
        {"a child's component disabled mid-update",
         nothing,
         'B',
         enabled('c', false),
         {"", "ABCDEF", "ABCDEF"},
         {"", "ABCDEF", "ABCDEF"}},
        {"a component enabled between frames", enabled('F', false), 0, enabled('F', true), every, every},
        {"a later one enabled mid-update", enabled('F', false), 'A', enabled('F', true), every, every},
        {"a later one destroyed mid-update",
         nothing,
         'B',
         [](Objects& o) { o.world.DestroyImmediate(*o.object['D']); },
         {"", "ABCcEF", "ABCcEF"},
         {"", "ABCcEF", "ABCcEF"}},
        {"never started, switched on between frames",
         nothing,
         0,
         on('N'),
         {"N", all + "N", all + "N"},
         {"", all + "N", all + "N"}},
        {"never started, switched on mid-update", nothing, 'B', on('N'), every, {"N", all + "N", all + "N"}},
        {"created mid-update",
         nothing,
         'B',
         [](Objects& o) { o.world.CreateObject("G").AddComponent<Recorder>(); },
         every,
         {"G", all + "G", all + "G"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_calls.clear();
        vintrel::test::TestWorld world;
        Objects o{*world, {}, {}};
        for (const char name : std::string("ABCDEFN")) {
            o.object[name] = &world->CreateObject(std::string(1, name));
            o.recorder[name] = &o.object[name]->AddComponent<Recorder>();
        }
        o.object['c'] = &world->CreateObject("c", o.object['C']);
        o.recorder['c'] = &o.object['c']->AddComponent<Recorder>();
        o.object['N']->SetActive(false);
        world.Step();
        c.setup(o);
        // A change of the tree: the passes learn anew what is due, with the setup in place.
        world->CreateObject("Z");
        world.Step(2);
        bool done = false;
        if (c.during)
            o.recorder[c.during]->on_update = [&](Recorder&) {
                if (!std::exchange(done, true)) c.change(o);
            };
        else c.change(o);
        for (const Passes* expected : {&c.frame1, &c.frame2}) {
            g_calls.clear();
            world.Step();
            Passes seen;
            for (const std::string& call : g_calls) {
                const std::string hook = call.substr(2);
                std::string* pass = hook == "start"    ? &seen.starts
                                    : hook == "update" ? &seen.updates
                                    : hook == "late"   ? &seen.lates
                                                       : nullptr;
                if (pass) *pass += call[0];
            }
            EXPECT_EQ(seen.starts, expected->starts);
            EXPECT_EQ(seen.updates, expected->updates);
            EXPECT_EQ(seen.lates, expected->lates);
        }
    }
}

TEST_F(LifecycleTest, ObjectCreatedMidUpdateStartsNextFrame) {
    SceneObject& a = world->CreateObject("A");
    auto& r = a.AddComponent<Recorder>();
    bool done = false;
    r.on_update = [&](Recorder&) {
        if (std::exchange(done, true)) return;
        world->CreateObject("B").AddComponent<Recorder>();
    };
    Take();
    world.Step();
    EXPECT_EQ(Take(), (Calls{"A.start", "A.update", "B.create", "B.enable", "A.late"}));
    world.Step();
    EXPECT_EQ(Take(), (Calls{"B.start", "A.update", "B.update", "A.late", "B.late"}));
}

TEST_F(LifecycleTest, DestroyMidFrameWaitsForTheEndOfTheFrame) {
    SceneObject& a = world->CreateObject("A");
    SceneObject& b = world->CreateObject("B");
    Ref<SceneObject> handle(b);
    a.AddComponent<Recorder>().on_update = [&](Recorder&) {
        if (SceneObject* target = handle.Get()) world->Destroy(*target);
    };
    b.AddComponent<Recorder>();
    Take();
    world.Step();
    // B still updates in the frame it was destroyed in, then dies after drawing.
    EXPECT_EQ(Take(), (Calls{"A.start", "B.start", "A.update", "B.update", "A.late", "B.late", "B.disable", "B.destroy"}));
    EXPECT_FALSE(handle);
    world.Step();
    EXPECT_EQ(Take(), (Calls{"A.update", "A.late"}));
}

TEST_F(LifecycleTest, DestroyImmediateMidFrameSkipsTheRestOfTheFrame) {
    SceneObject& a = world->CreateObject("A");
    SceneObject& b = world->CreateObject("B");
    Ref<SceneObject> handle(b);
    Ref<Recorder> b_recorder(b.AddComponent<Recorder>());
    bool done = false;
    a.AddComponent<Recorder>().on_update = [&](Recorder&) {
        if (std::exchange(done, true)) return;
        if (SceneObject* target = handle.Get()) world->DestroyImmediate(*target);
        EXPECT_FALSE(handle);
        EXPECT_FALSE(b_recorder);
    };
    // B was created after A, so it comes later in the frame.
    Take();
    world.Step();
    EXPECT_EQ(Take(), (Calls{"A.start", "B.start", "A.update", "B.disable", "B.destroy", "A.late"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysTheSubtreeAndSkipsNeverCreatedOnes) {
    SceneObject& parent = world->CreateObject("P");
    SceneObject& child = world->CreateObject("C", &parent);
    SceneObject& sleeping = world->CreateObject("S", &parent);
    sleeping.SetActive(false);
    parent.AddComponent<Recorder>();
    child.AddComponent<Recorder>();
    sleeping.AddComponent<Recorder>();
    Ref<SceneObject> c(child), s(sleeping);
    Take();
    world->DestroyImmediate(parent);
    EXPECT_EQ(Take(), (Calls{"P.disable", "C.disable", "P.destroy", "C.destroy"}));
    EXPECT_FALSE(c);
    EXPECT_FALSE(s);
    EXPECT_EQ(world->GetActiveScene().GetRootCount(), 0u);
}

TEST_F(LifecycleTest, HooksThatDestroyOrCreateWhileDyingAreSafe) {
    SceneObject& a = world->CreateObject("A");
    SceneObject& b = world->CreateObject("B", &a);
    b.AddComponent<Recorder>();
    a.AddComponent<Recorder>().on_destroy = [&](Recorder&) {
        world->DestroyImmediate(b);  // a sibling hook destroys part of the dying tree
        world->CreateObject("Late").AddComponent<Recorder>();
    };
    Take();
    world->DestroyImmediate(a);
    const Calls calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "B.destroy"), 1);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Late.create"), calls.end());
    world.Step();
    EXPECT_EQ(world->GetActiveScene().GetRootCount(), 1u);
}

TEST_F(LifecycleTest, ComponentDestroyRunsItsHooksOnly) {
    SceneObject& a = world->CreateObject("A");
    auto& keep = a.AddComponent<Recorder>();
    auto& drop = a.AddComponent<Recorder>();
    Ref<Recorder> drop_ref(drop);
    Take();
    world->Destroy(drop);
    world.Step();
    EXPECT_EQ(Take(), (Calls{"A.start", "A.start", "A.update", "A.update", "A.late", "A.late", "A.disable", "A.destroy"}));
    EXPECT_FALSE(drop_ref);
    EXPECT_EQ(a.GetComponent<Recorder>(), &keep);
    EXPECT_EQ(a.GetComponents<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
    world->CreateObject("A").AddComponent<Recorder>();
    SceneObject& off = world->CreateObject("Off");
    off.AddComponent<Recorder>();
    off.SetActive(false);
    Take();
    world->SetApplicationPaused(true);
    world->SetApplicationPaused(false);
    EXPECT_EQ(Take(), (Calls{"A.pause", "A.resume"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    SceneObject& off = world->CreateObject("Off");
    off.SetActive(false);
    SceneObject& a = world->CreateObject("A");
    a.AddComponent<Recorder>();
    Take();
    a.GetTransform().SetParent(&off.GetTransform());
    EXPECT_EQ(Take(), (Calls{"A.disable"}));
    EXPECT_FALSE(a.IsActiveInHierarchy());
    a.GetTransform().SetParent(nullptr);
    EXPECT_EQ(Take(), (Calls{"A.enable"}));
    EXPECT_THROW(off.GetTransform().SetParent(&off.GetTransform()), std::logic_error);
}

TEST_F(LifecycleTest, FindsComponentsInHierarchyOrderWithOrWithoutInactive) {
    SceneObject& root = world->CreateObject("Root");
    SceneObject& a = world->CreateObject("A", &root);
    SceneObject& a1 = world->CreateObject("A1", &a);
    SceneObject& b = world->CreateObject("B", &root);
    auto& ra1 = a1.AddComponent<Recorder>();
    auto& rb = b.AddComponent<Recorder>();
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &rb);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &ra1);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{&ra1, &rb}));
    EXPECT_EQ(world->FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(root.Find("A/A1"), &a1);
    EXPECT_EQ(root.Find("A/Missing"), nullptr);
    EXPECT_EQ(a1.GetPath(), "Root/A/A1");
    b.SetSiblingIndex(0);
    EXPECT_EQ(&root.GetChild(0), &b);
}

TEST_F(LifecycleTest, RefsReadNoneAfterDestructionAndCompareByTarget) {
    SceneObject& a = world->CreateObject("A");
    Ref<SceneObject> r1(a), r2(&a), none;
    EXPECT_TRUE(r1 == r2);
    EXPECT_FALSE(r1 == none);
    EXPECT_EQ(r1->GetName(), "A");
    world->DestroyImmediate(a);
    EXPECT_FALSE(r1);
    EXPECT_EQ(r1.Get(), nullptr);
    EXPECT_TRUE(r1 == none);
}

TEST_F(LifecycleTest, ObjectsKeptAcrossScenesSurviveUnload) {
    SceneObject& kept = world->CreateObject("Kept");
    SceneObject& child = world->CreateObject("Child", &kept);
    world->KeepAcrossSceneLoads(child);  // keeps its root
    world->CreateObject("Gone").AddComponent<Recorder>();
    Ref<SceneObject> k(kept);
    Take();
    world->UnloadScene(world->GetActiveScene());
    EXPECT_TRUE(k);
    EXPECT_EQ(Take(), (Calls{"Gone.disable", "Gone.destroy"}));
    EXPECT_EQ(kept.GetScene(), &world->GetPersistentScene());
}

TEST_F(LifecycleTest, WorldShutdownRunsDestroyHooks) {
    {
        vintrel::test::TestWorld local;
        local->CreateObject("Z").AddComponent<Recorder>();
        Take();
    }
    EXPECT_EQ(Take(), (Calls{"Z.disable", "Z.destroy"}));
}

}  // namespace

VINTREL_COMPONENT(Recorder)
