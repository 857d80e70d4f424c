#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "src/presentation/Marker.h"
#include "src/presentation/ScaleOnEnable.h"
#include "src/presentation/VaskScaleOnEnable.h"
#include "src/presentation/VaskScaleOnEnableIgnoreTimeScale.h"
#include "tests/engine/device/TempFolderTest.h"
#include "tests/support/TestWorld.h"

namespace scale_on_enable_test {

constexpr glm::vec3 ORG_SCALE{2.0f, 2.0f, 1.0f};

// An object of scale ORG_SCALE whose pop-in is configured before it is first enabled.
template <class T>
T& MakePopIn(engine::World& world, float delay) {
    engine::SceneObject& object = world.CreateObject("Word");
    object.SetActive(false);
    object.GetTransform().SetLocalScale(ORG_SCALE);
    T& pop = object.AddComponent<T>();
    pop.m_delayTimer = delay;
    object.SetActive(true);
    return pop;
}

template <class T>
class PopInTest : public ::testing::Test {
protected:
    glm::vec3 Scale(const T& pop) const { return pop.GetTransform().GetLocalScale(); }
    vintrel::test::TestWorld world;
};

using PopIns = ::testing::Types<Tamprig::ScaleOnEnable, VaskScaleOnEnable>;
class PopInAssetNames : public engine::test::TempFolderTest {};
TYPED_TEST_SUITE(PopInTest, PopIns);

TYPED_TEST(PopInTest, WaitsItsDelayThenWobblesAndSettlesAtItsScale) {
    auto& pop = MakePopIn<TypeParam>(*this->world, 0.5f);
    EXPECT_EQ(this->Scale(pop), glm::vec3(0.0f));
    this->world.Step(25);
    EXPECT_EQ(this->Scale(pop), glm::vec3(0.0f)) << "still in its delay";

    float largest = 0.0f;
    for (int i = 0; i < 35; ++i) {
        this->world.Step();
        largest = std::max(largest, this->Scale(pop).x);
    }
    EXPECT_GT(largest, ORG_SCALE.x) << "overshoots while it wobbles";
    EXPECT_EQ(this->Scale(pop), ORG_SCALE) << "exactly its scale after 1/3 s";
    EXPECT_FALSE(pop.IsFnished());
    pop.SetTimer(1.0f);
    EXPECT_TRUE(pop.IsFnished());
}

TYPED_TEST(PopInTest, NegativeDelayStartsAtOnceAndReEnablingRestarts) {
    auto& pop = MakePopIn<TypeParam>(*this->world, -0.3f);
    EXPECT_EQ(pop.GetTimer(), 0.0f);
    this->world.Step();
    EXPECT_GT(this->Scale(pop).x, 0.0f);

    this->world.Step(5);
    pop.GetObject().SetActive(false);
    pop.GetObject().SetActive(true);
    EXPECT_EQ(this->Scale(pop), glm::vec3(0.0f));
    EXPECT_EQ(pop.GetTimer(), 0.0f);
}

TYPED_TEST(PopInTest, FactorScalesTheResult) {
    auto& pop = MakePopIn<TypeParam>(*this->world, 0.0f);
    pop.m_factor = 0.5f;
    this->world.Step(30);
    EXPECT_EQ(this->Scale(pop), ORG_SCALE * 0.5f);
}

TEST(PopInIgnoringTimeScale, RunsWhileGameTimeIsStoppedAndTakesNegativeDelayAsAHeadStart) {
    vintrel::test::TestWorld world;
    world->GetTime().SetTimeScale(0.0f);
    auto& delayed = MakePopIn<VaskScaleOnEnableIgnoreTimeScale>(*world, 0.1f);
    auto& ahead = MakePopIn<VaskScaleOnEnableIgnoreTimeScale>(*world, -0.3f);
    EXPECT_FLOAT_EQ(delayed.m_timer, -0.1f);
    EXPECT_FLOAT_EQ(ahead.m_timer, 0.3f);

    world.Step();
    EXPECT_EQ(delayed.GetTransform().GetLocalScale(), glm::vec3(0.0f));
    EXPECT_GT(ahead.GetTransform().GetLocalScale().x, 0.0f);
    world.Step(4);
    EXPECT_EQ(ahead.GetTransform().GetLocalScale(), ORG_SCALE) << "0.3 s ahead: settled within a few frames";
    world.Step(30);
    EXPECT_EQ(delayed.GetTransform().GetLocalScale(), ORG_SCALE);
}

// Assets written for either name get the one pop-in and the one marker, fields and all.
TEST_F(PopInAssetNames, EveryNameLoadsTheOneClassWithItsFields) {
    const char* const popIns[] = {"VaskScaleOnEnable", "Tamprig::ScaleOnEnable", "ScaleOnEnable"};
    const char* const markers[] = {"VaskMarker", "Tamprig::Marker", "Marker"};
    std::string children;
    for (int i = 0; i < 3; ++i) {
        children += std::string(i ? ", " : "") + R"({"name": "Pop)" + std::to_string(i) + R"(", "components": [)" +
                    R"({"type": ")" + popIns[i] + R"(", "m_scaleAmp": 0.)" + std::to_string(i + 1) + "}, " + R"({"type": ")" +
                    markers[i] + R"("}]})";
    }
    std::filesystem::create_directories(m_folder / "Prefabs");
    std::ofstream(m_folder / "Prefabs" / "Names.json") << R"({"name": "Root", "children": [)" + children + "]}";

    vintrel::test::TestWorld world(m_folder.string());
    const engine::Result<engine::SceneObject*> loaded = engine::Resources::Of(*world).LoadPrefab("Prefabs/Names");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const engine::SceneObject* prefab = loaded.Value();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(popIns[i]);
        const engine::SceneObject* child = prefab->Find("Pop" + std::to_string(i));
        ASSERT_NE(child, nullptr);
        const auto* pop = child->GetComponent<VaskScaleOnEnable>();
        ASSERT_NE(pop, nullptr);
        EXPECT_FLOAT_EQ(pop->m_scaleAmp, 0.1f * static_cast<float>(i + 1));
        EXPECT_EQ(pop->GetTypeName(), "VaskScaleOnEnable") << "known by the toolkit's name";
        const auto* marker = child->GetComponent<VaskMarker>();
        ASSERT_NE(marker, nullptr) << markers[i];
        EXPECT_EQ(marker->GetTypeName(), "VaskMarker");
    }
}

}  // namespace scale_on_enable_test
