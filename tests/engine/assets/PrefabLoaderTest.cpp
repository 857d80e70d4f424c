#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "tests/engine/device/TempFolderTest.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace prefab_loader_test {

// Every hook of every probe, as "label:Hook", to see which objects were brought to life.
std::vector<std::string>& Hooks() {
    static std::vector<std::string> hooks;
    return hooks;
}

enum class Kind { Wood = 0, Metal = 1 };

struct ViewRecord {
    float m_speedFactor = 1;
    glm::vec3 m_localPosition{0};
    VINTREL_FIELDS(ViewRecord, m_speedFactor, m_localPosition)
};

class AssetProbe : public engine::Component {
public:
    int m_count = 0;
    float m_speed = 0;
    bool m_flag = false;
    std::string m_label;
    Kind m_kind = Kind::Wood;
    glm::vec3 m_offset{0};
    glm::vec4 m_color{1};
    std::vector<int> m_list{9};
    ViewRecord m_view;
    std::vector<ViewRecord> m_views;
    engine::Ref<engine::SceneObject> m_target;
    engine::Ref<AssetProbe> m_peer;
    engine::Ref<engine::SceneObject> m_prefab;
    VINTREL_FIELDS(AssetProbe, m_count, m_speed, m_flag, m_label, m_kind, m_offset, m_color, m_list, m_view, m_views, m_target,
                   m_peer, m_prefab)

protected:
    void OnCreate() override { Log("OnCreate"); }
    void OnEnable() override { Log("OnEnable"); }
    void OnStart() override { Log("OnStart"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* hook) { Hooks().push_back(m_label + ":" + hook); }
};

class AssetTag : public engine::Component {
public:
    std::string m_tag;
    VINTREL_FIELDS(AssetTag, m_tag)
};

}  // namespace prefab_loader_test

template <>
struct engine::EnumNames<prefab_loader_test::Kind> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<prefab_loader_test::Kind, std::string_view>> Get() {
        static constexpr std::pair<prefab_loader_test::Kind, std::string_view> v[] = {{prefab_loader_test::Kind::Wood, "Wood"},
                                                                                      {prefab_loader_test::Kind::Metal, "Metal"}};
        return v;
    }
};

VINTREL_COMPONENT(prefab_loader_test::AssetProbe)
VINTREL_COMPONENT(prefab_loader_test::AssetTag)

namespace prefab_loader_test {
namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

testing::AssertionResult Near(glm::vec4 actual, glm::vec4 expected) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(actual[i] - expected[i]) > 1e-3f)
            return testing::AssertionFailure() << "component " << i << ": " << actual[i] << " vs " << expected[i];
    return testing::AssertionSuccess();
}
testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected) { return Near(glm::vec4(actual, 0), glm::vec4(expected, 0)); }

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

AssetProbe& ProbeOf(const SceneObject* object) {
    EXPECT_NE(object, nullptr);
    auto* probe = object ? object->GetComponent<AssetProbe>() : nullptr;
    EXPECT_NE(probe, nullptr) << (object ? object->GetPath() : "");
    if (!probe) throw std::runtime_error("no probe");
    return *probe;
}

// ---- every field kind, one small prefab per case -------------------------------------

struct FieldCase {
    std::string name;
    std::string fields;  // JSON members of the component
    std::function<void(const AssetProbe&)> check;
};

class PrefabLoaderFields : public engine::test::TempFolderTest {};

TEST_F(PrefabLoaderFields, EveryFieldKindReads) {
    const std::vector<FieldCase> cases = {
        {"float from a decimal", R"("m_speed": 2.5)", [](const AssetProbe& p) { EXPECT_FLOAT_EQ(p.m_speed, 2.5f); }},
        {"float from a whole number", R"("m_speed": 3)", [](const AssetProbe& p) { EXPECT_FLOAT_EQ(p.m_speed, 3.0f); }},
        {"whole number", R"("m_count": 7)", [](const AssetProbe& p) { EXPECT_EQ(p.m_count, 7); }},
        {"negative whole number", R"("m_count": -3)", [](const AssetProbe& p) { EXPECT_EQ(p.m_count, -3); }},
        {"whole number written 4.0", R"("m_count": 4.0)", [](const AssetProbe& p) { EXPECT_EQ(p.m_count, 4); }},
        {"bool", R"("m_flag": true)", [](const AssetProbe& p) { EXPECT_TRUE(p.m_flag); }},
        {"text", R"("m_label": "pile \u2713")", [](const AssetProbe& p) { EXPECT_EQ(p.m_label, "pile \xE2\x9C\x93"); }},
        {"enum by name", R"("m_kind": "Metal")", [](const AssetProbe& p) { EXPECT_EQ(p.m_kind, Kind::Metal); }},
        {"enum by number", R"("m_kind": 1)", [](const AssetProbe& p) { EXPECT_EQ(p.m_kind, Kind::Metal); }},
        {"vector as array", R"("m_offset": [1, -2, 3.5])",
         [](const AssetProbe& p) {
             EXPECT_TRUE(Near(p.m_offset, {1, -2, 3.5f}));
         }},
        {"colour #RRGGBB", R"("m_color": "#FF8000")",
         [](const AssetProbe& p) {
             EXPECT_TRUE(Near(p.m_color, {1, 128 / 255.0f, 0, 1}));
         }},
        {"colour #RRGGBBAA", R"("m_color": "#00ff0080")",
         [](const AssetProbe& p) {
             EXPECT_TRUE(Near(p.m_color, {0, 1, 0, 128 / 255.0f}));
         }},
        {"colour as array", R"("m_color": [0.1, 0.2, 0.3, 0.4])",
         [](const AssetProbe& p) {
             EXPECT_TRUE(Near(p.m_color, {0.1f, 0.2f, 0.3f, 0.4f}));
         }},
        // The default holds one element: the file's array replaces it.
        {"array", R"("m_list": [3, 1, 2])", [](const AssetProbe& p) { EXPECT_THAT(p.m_list, ElementsAre(3, 1, 2)); }},
        {"nested record keeps unnamed defaults", R"("m_view": {"m_localPosition": [1, 2, 3]})",
         [](const AssetProbe& p) {
             EXPECT_FLOAT_EQ(p.m_view.m_speedFactor, 1.0f);
             EXPECT_TRUE(Near(p.m_view.m_localPosition, {1, 2, 3}));
         }},
        {"array of records", R"("m_views": [{"m_speedFactor": 0.5}, {"m_localPosition": [0, 1, 0]}])",
         [](const AssetProbe& p) {
             ASSERT_EQ(p.m_views.size(), 2u);
             EXPECT_FLOAT_EQ(p.m_views[0].m_speedFactor, 0.5f);
             EXPECT_FLOAT_EQ(p.m_views[1].m_speedFactor, 1.0f);
             EXPECT_TRUE(Near(p.m_views[1].m_localPosition, {0, 1, 0}));
         }},
    };

    vintrel::test::TestWorld world(m_folder.string());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const FieldCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string path = "Prefabs/Field" + std::to_string(i);
        WriteFile(m_folder / (path + ".json"), R"({"name": "Root", "components": [{"type": "AssetProbe", )" + c.fields + "}]}");
        const auto prefab_load = engine::Resources::Of(*world).LoadPrefab(path);
        ASSERT_TRUE(prefab_load.Ok()) << prefab_load.Error();
        SceneObject* prefab = prefab_load.Value();
        c.check(ProbeOf(prefab));
    }
}

// ---- a prefab file: references, transforms, flags ------------------------------------

class PrefabLoaderFile : public ::testing::Test {
protected:
    void SetUp() override { Hooks().clear(); }

    SceneObject& Load(const std::string& path) {
        const auto prefab_load = engine::Resources::Of(*world).LoadPrefab(path);
        if (!prefab_load.Ok()) throw std::runtime_error(path + ": " + prefab_load.Error());
        SceneObject* prefab = prefab_load.Value();
        return *prefab;
    }

    vintrel::test::TestWorld world;
};

TEST_F(PrefabLoaderFile, ReferencesResolveInsideTheFileAndToOtherPrefabs) {
    SceneObject& crate = Load("Prefabs/AssetTest/Crate");
    SceneObject* body = crate.Find("Body");
    SceneObject* marker = crate.Find("Body/Marker");
    ASSERT_NE(marker, nullptr);
    const AssetProbe& root_probe = ProbeOf(&crate);
    const AssetProbe& body_probe = ProbeOf(body);

    EXPECT_EQ(root_probe.m_target.Get(), marker) << "reference declared before its target";
    EXPECT_EQ(root_probe.m_peer.Get(), &body_probe) << "reference to a component";
    EXPECT_EQ(body_probe.m_target.Get(), &crate) << "\"@\" is the root";
    EXPECT_EQ(body_probe.m_peer.Get(), &root_probe);

    SceneObject& other = Load("Prefabs/AssetTest/Other");
    EXPECT_EQ(root_probe.m_prefab.Get(), &other) << "a resource path names the loaded prefab";
    EXPECT_TRUE(other.IsTemplate());
    EXPECT_EQ(&Load("Prefabs/AssetTest/Crate"), &crate) << "a loaded prefab is kept";
}

TEST_F(PrefabLoaderFile, TransformsAndFlagsRead) {
    SceneObject& crate = Load("Prefabs/AssetTest/Crate");
    const engine::Transform& root = crate.GetTransform();
    EXPECT_TRUE(Near(root.GetLocalPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(root.GetLocalEulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(Near(root.GetLocalScale(), {2, 2, 2}));

    // Two numbers: z keeps its neutral value (0 for position, 1 for scale).
    const engine::Transform& body = crate.Find("Body")->GetTransform();
    EXPECT_TRUE(Near(body.GetLocalPosition(), {4, 5, 0}));
    EXPECT_TRUE(Near(body.GetLocalScale(), {3, 4, 1}));
    EXPECT_TRUE(Near(crate.Find("Body/Marker")->GetTransform().GetLocalEulerAngles(), {30, 0, 0}));

    EXPECT_FALSE(ProbeOf(crate.Find("Body")).IsEnabled());
    EXPECT_TRUE(ProbeOf(&crate).IsEnabled());
    EXPECT_FALSE(crate.Find("Hidden")->IsActiveSelf());
    EXPECT_TRUE(crate.Find("Body")->IsActiveSelf());
}

TEST_F(PrefabLoaderFile, LoadingBuildsNothingAlive) {
    SceneObject& crate = Load("Prefabs/AssetTest/Crate");
    EXPECT_TRUE(crate.IsTemplate());
    EXPECT_TRUE(crate.Find("Body/Marker")->IsTemplate());
    EXPECT_EQ(crate.GetScene(), nullptr);
    EXPECT_EQ(world->GetActiveScene().GetRootCount(), 0u);
    EXPECT_THAT(world->FindObjectsOfType<AssetProbe>(true), IsEmpty());
    world.Step(2);
    EXPECT_THAT(Hooks(), IsEmpty()) << "templates get no hooks";
}

// ---- nested prefab instances ---------------------------------------------------------

TEST_F(PrefabLoaderFile, InstanceOverridesChangeOnlyThatInstance) {
    SceneObject& outer = Load("Prefabs/AssetTest/Outer");
    SceneObject* slot = outer.FindChild("Slot");
    ASSERT_NE(slot, nullptr) << "instance renamed";
    EXPECT_TRUE(slot->IsTemplate());
    EXPECT_TRUE(Near(slot->GetTransform().GetLocalPosition(), {5, 6, 7}));

    const AssetProbe& slot_probe = ProbeOf(slot);
    EXPECT_EQ(slot_probe.m_count, 10);
    EXPECT_EQ(slot_probe.m_label, "inner") << "fields not overridden keep the prefab's value";
    EXPECT_EQ(slot_probe.m_target.Get(), slot->Find("Marker")) << "the instance's own reference points into the instance";

    const AssetProbe& marker_probe = ProbeOf(slot->Find("Marker"));
    EXPECT_EQ(marker_probe.m_label, "marker-override");
    EXPECT_FALSE(marker_probe.IsEnabled());

    SceneObject* lamp = slot->FindChild("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(slot->FindChild("Light"), nullptr);
    EXPECT_FALSE(lamp->IsActiveSelf());
    EXPECT_TRUE(Near(lamp->GetTransform().GetLocalScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(lamp->GetTransform().GetLocalPosition(), {0, 1, 0})) << "transform parts not overridden stay";

    ASSERT_NE(slot->GetComponent<AssetTag>(), nullptr);
    EXPECT_EQ(slot->GetComponent<AssetTag>()->m_tag, "added");
    EXPECT_EQ(ProbeOf(slot->FindChild("Extra")).m_target.Get(), slot);

    // The outer file can reach into the instance's children.
    const AssetProbe& outer_probe = ProbeOf(&outer);
    EXPECT_EQ(outer_probe.m_target.Get(), slot->Find("Marker"));
    EXPECT_EQ(outer_probe.m_peer.Get(), &marker_probe);

    // A second, plain instance and the prefab itself are untouched.
    SceneObject* plain = outer.FindChild("Inner");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsActiveSelf());
    SceneObject& inner = Load("Prefabs/AssetTest/Inner");
    for (SceneObject* copy : {plain, &inner}) {
        SCOPED_TRACE(copy == plain ? "plain instance" : "prefab");
        EXPECT_EQ(ProbeOf(copy).m_count, 1);
        EXPECT_EQ(ProbeOf(copy->Find("Marker")).m_label, "marker");
        EXPECT_TRUE(ProbeOf(copy->Find("Marker")).IsEnabled());
        ASSERT_NE(copy->FindChild("Light"), nullptr);
        EXPECT_TRUE(copy->FindChild("Light")->IsActiveSelf());
        EXPECT_EQ(copy->FindChild("Extra"), nullptr);
        EXPECT_EQ(copy->GetComponent<AssetTag>(), nullptr);
        EXPECT_EQ(ProbeOf(copy).m_target.Get(), copy->Find("Marker"));
    }
    EXPECT_THAT(Hooks(), IsEmpty());
}

// ---- Instantiate ---------------------------------------------------------------------

TEST_F(PrefabLoaderFile, InstantiateMakesAnIndependentLiveCopy) {
    SceneObject& crate = Load("Prefabs/AssetTest/Crate");
    SceneObject& shelf = world->CreateObject("Shelf");
    SceneObject& copy = world->Instantiate(crate, &shelf);

    EXPECT_FALSE(copy.IsTemplate());
    EXPECT_EQ(copy.GetParent(), &shelf);
    EXPECT_EQ(copy.GetScene(), &world->GetActiveScene());
    EXPECT_TRUE(Near(copy.GetTransform().GetLocalPosition(), {1, 2, 3}));

    AssetProbe& probe = ProbeOf(&copy);
    AssetProbe& body = ProbeOf(copy.Find("Body"));
    EXPECT_EQ(probe.m_target.Get(), copy.Find("Body/Marker"));
    EXPECT_EQ(probe.m_peer.Get(), &body);
    EXPECT_EQ(body.m_target.Get(), &copy);
    EXPECT_EQ(body.m_peer.Get(), &probe);
    EXPECT_EQ(probe.m_prefab.Get(), &Load("Prefabs/AssetTest/Other")) << "references outside the copy stay";
    EXPECT_FALSE(body.IsEnabled());
    EXPECT_FALSE(copy.Find("Hidden")->IsActiveSelf());

    probe.m_count = 42;
    probe.m_list.push_back(3);
    probe.m_views.at(0).m_speedFactor = 9;
    copy.GetTransform().SetLocalPosition({0, 0, 0});
    const AssetProbe& original = ProbeOf(&crate);
    EXPECT_EQ(original.m_count, 0);
    EXPECT_THAT(original.m_list, ElementsAre(1, 2));
    EXPECT_FLOAT_EQ(original.m_views.at(0).m_speedFactor, 2.0f);
    EXPECT_TRUE(Near(crate.GetTransform().GetLocalPosition(), {1, 2, 3}));
    EXPECT_EQ(original.m_target.Get(), crate.Find("Body/Marker"));
}

TEST_F(PrefabLoaderFile, HooksRunOnceOnTheCopyAndNeverOnTheTemplate) {
    SceneObject& crate = Load("Prefabs/AssetTest/Crate");
    SceneObject& shelf = world->CreateObject("Shelf");
    world->Instantiate(crate, &shelf);
    // The disabled probe is created but not enabled; the inactive child's probe is left alone.
    EXPECT_THAT(Hooks(), ElementsAre("crate:OnCreate", "crate:OnEnable", "body:OnCreate"));
    world.Step(3);
    EXPECT_THAT(Hooks(), ElementsAre("crate:OnCreate", "crate:OnEnable", "body:OnCreate", "crate:OnStart"));
    EXPECT_EQ(world->FindObjectsOfType<AssetProbe>(true).size(), 3u) << "one copy, no template in the scene";
}

// ---- broken prefabs ------------------------------------------------------------------

struct BrokenCase {
    std::string name;
    std::map<std::string, std::string> files;  // resource path -> content; "Prefabs/Broken" is loaded
    std::string path;                          // the object path the error must name
    std::vector<std::string> expected;         // further substrings: the file, the field, the value
};

// A crate whose child "Lid" has the given body; the root carries a probe too, so a
// half-built leftover would be found.
std::string Crate(const std::string& lid) {
    return R"({"name": "Crate", "components": [{"type": "AssetProbe", "m_label": "root"}],
               "children": [{"name": "Empty"}, {"name": "Lid", )" +
           lid + "}]}";
}
std::string LidProbe(const std::string& fields) {
    return R"("components": [{"type": "AssetProbe", "m_label": "lid", )" + fields + "}]";
}

// Children nested `depth` objects deep under one root.
std::string DeepChildren(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// A chain of prefab files, each an instance of the next: Broken -> Chain1 -> ... -> Chain<n>.
std::map<std::string, std::string> PrefabChain(int n) {
    std::map<std::string, std::string> files;
    for (int i = 0; i <= n; ++i) {
        const std::string self = i == 0 ? "Prefabs/Broken" : "Prefabs/Chain" + std::to_string(i);
        files[self] = i == n ? R"({"name": "End"})"
                             : R"({"name": "Link", "children": [{"prefab": "Prefabs/Chain)" + std::to_string(i + 1) + R"("}]})";
    }
    return files;
}

class PrefabLoaderErrors : public engine::test::TempFolderTest {};

TEST_F(PrefabLoaderErrors, BrokenFileNamesFileObjectAndFieldAndLeavesNothing) {
    const std::vector<BrokenCase> cases = {
        {"wrong type",
         {{"Prefabs/Broken", Crate(LidProbe(R"("m_count": "three")"))}},
         "Crate/Lid",
         {"Broken.json", "m_count", "\"three\""}},
        {"unknown field", {{"Prefabs/Broken", Crate(LidProbe(R"("m_cuont": 1)"))}}, "Crate/Lid", {"Broken.json", "m_cuont"}},
        {"unknown component type",
         {{"Prefabs/Broken", Crate(R"("components": [{"type": "AssetNope"}])")}},
         "Crate/Lid",
         {"Broken.json", "AssetNope"}},
        {"reference to a missing object",
         {{"Prefabs/Broken", Crate(LidProbe(R"("m_target": "@Lid/Nowhere")"))}},
         "Crate/Lid",
         {"Broken.json", "m_target", "@Lid/Nowhere"}},
        {"reference to an object without the component",
         {{"Prefabs/Broken", Crate(LidProbe(R"("m_peer": "@Empty")"))}},
         "Crate/Lid",
         {"Broken.json", "m_peer", "@Empty", "Crate/Empty"}},
        {"missing nested prefab",
         {{"Prefabs/Broken", Crate(R"("children": [{"prefab": "Prefabs/Missing", "name": "Knob"}])")}},
         "Crate/Lid/Knob",
         {"Broken.json", "prefab \"Prefabs/Missing\" not found"}},
        {"nested prefab outside the assets folder",
         {{"Prefabs/Broken", Crate(R"("children": [{"prefab": "../Outside", "name": "Knob"}])")}},
         "Crate/Lid/Knob",
         {"Broken.json", "in prefab \"../Outside\"", "not allowed"}},
        {"prefab containing itself",
         {{"Prefabs/Broken", Crate(R"("children": [{"prefab": "Prefabs/Broken", "name": "Again"}])")}},
         "Crate/Lid/Again",
         {"Broken.json", "contains itself"}},
        {"prefabs containing each other",
         {{"Prefabs/Loop", R"({"name": "Loop", "children": [{"prefab": "Prefabs/Broken"}]})"},
          {"Prefabs/Broken", Crate(R"("children": [{"prefab": "Prefabs/Loop", "name": "Ring"}])")}},
         "Crate/Lid/Ring",
         {"Broken.json", "Loop.json", "contains itself"}},
        {"invalid JSON", {{"Prefabs/Broken", R"({"name": "Crate", "children": [)"}}, "", {"Broken.json", "line 1"}},
        {"unknown enum name",
         {{"Prefabs/Broken", Crate(LidProbe(R"("m_kind": "Stone")"))}},
         "Crate/Lid",
         {"Broken.json", "m_kind", "Stone"}},
        {"fraction for a whole number",
         {{"Prefabs/Broken", Crate(LidProbe(R"("m_count": 1.5)"))}},
         "Crate/Lid",
         {"Broken.json", "m_count", "1.5"}},
        {"wrong type inside an array of records",
         {{"Prefabs/Broken", Crate(LidProbe(R"("m_views": [{}, {"m_speedFactor": "fast"}])"))}},
         "Crate/Lid",
         {"Broken.json", "m_views[1]", "m_speedFactor"}},
        {"broken nested prefab",
         {{"Prefabs/Cog", R"({"name": "Gear", "components": [{"type": "AssetProbe", "m_lable": "x"}]})"},
          {"Prefabs/Broken", Crate(R"("children": [{"prefab": "Prefabs/Cog", "name": "Wheel"}])")}},
         "Crate/Lid/Wheel",
         {"Broken.json", "Cog.json", "m_lable"}},
        {"missing prefab in a reference field",
         {{"Prefabs/Broken", Crate(LidProbe(R"("m_prefab": "Prefabs/Missing")"))}},
         "Crate/Lid",
         {"Broken.json", "m_prefab", "prefab \"Prefabs/Missing\" not found", "starts with @"}},
        {"bad position",
         {{"Prefabs/Broken", Crate(R"("transform": {"position": [1]})")}},
         "Crate/Lid",
         {"Broken.json", "position"}},
        {"number no double can hold",
         {{"Prefabs/Broken", Crate(LidProbe(R"("m_speed": 1e400)"))}},
         "",
         {"Broken.json", "components[0].m_speed: a number is out of range"}},
        {"float beyond a float",
         {{"Prefabs/Broken", Crate(LidProbe(R"("m_speed": 1e300)"))}},
         "Crate/Lid",
         {"Broken.json", "m_speed", "out of range"}},
        {"whole number beyond int64 as a double",
         {{"Prefabs/Broken", Crate(LidProbe(R"("m_count": 1e30)"))}},
         "Crate/Lid",
         {"Broken.json", "m_count", "out of range"}},
        {"whole number beyond int64 as an unsigned",
         {{"Prefabs/Broken", Crate(LidProbe(R"("m_count": 18446744073709551615)"))}},
         "Crate/Lid",
         {"Broken.json", "m_count", "18446744073709551615", "out of range"}},
        {"whole number beyond the field's int",
         {{"Prefabs/Broken", Crate(LidProbe(R"("m_count": 4294967296)"))}},
         "Crate/Lid",
         {"Broken.json", "m_count", "out of range"}},
        {"position beyond a float",
         {{"Prefabs/Broken", Crate(R"("transform": {"position": [1, 1e39, 0]})")}},
         "Crate/Lid",
         {"Broken.json", "position[1]", "out of range"}},
        {"two RectTransforms on one object",
         {{"Prefabs/Broken", Crate(R"("components": [{"type": "RectTransform"}, {"type": "RectTransform"}])")}},
         "Crate/Lid",
         {"Broken.json", "[RectTransform]: a second transform: the object already has a engine::RectTransform"}},
        {"children nested 30,000 deep", {{"Prefabs/Broken", DeepChildren(30000)}}, "", {"Broken.json", "deeper than 256"}},
        {"prefab instances nested past the limit",
         PrefabChain(static_cast<int>(engine::Resources::MAX_PREFAB_NESTING) + 1),
         "",
         {"Broken.json", "nested more than 64 prefabs deep"}},
        {"override of a missing child",
         {{"Prefabs/Gear", R"({"name": "Gear", "components": [{"type": "AssetProbe", "m_label": "gear"}]})"},
          {"Prefabs/Broken",
           Crate(R"("children": [{"prefab": "Prefabs/Gear", "name": "Cog", "overrides": {"children": {"Nope": {}}}}])")}},
         "Crate/Lid/Cog",
         {"Broken.json", "Nope"}},
    };

    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [path, text] : c.files) WriteFile(m_folder / (path + ".json"), text);
        Hooks().clear();
        vintrel::test::TestWorld world(m_folder.string());

        const auto prefab_load = engine::Resources::Of(*world).LoadPrefab("Prefabs/Broken");
        ASSERT_FALSE(prefab_load.Ok());
        const std::string& error = prefab_load.Error();
        if (!c.path.empty()) {
            EXPECT_THAT(error, HasSubstr(c.path)) << "object path";
        }
        for (const std::string& part : c.expected) EXPECT_THAT(error, HasSubstr(part));
        EXPECT_THAT(world.LogLines(), ElementsAre(error)) << "reported once";

        EXPECT_THAT(world->FindObjectsOfType<AssetProbe>(true), IsEmpty());
        EXPECT_EQ(world->GetActiveScene().GetRootCount(), 0u);
        world.Step();
        EXPECT_THAT(Hooks(), IsEmpty());

        const auto again = engine::Resources::Of(*world).LoadPrefab("Prefabs/Broken");
        ASSERT_FALSE(again.Ok());
        EXPECT_EQ(again.Error(), error);
        EXPECT_EQ(world.LogLines().size(), 1u) << "a known broken prefab is not reported again";
        fs::remove_all(m_folder / "Prefabs");
    }
}

}  // namespace
}  // namespace prefab_loader_test
