#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "src/app/Singleton.h"
#include "tests/support/TestWorld.h"

namespace {

class Service : public Vask::Singleton<Service> {};
class Other : public Vask::Singleton<Other> {};

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(Singleton, CreatesOneKeptInstanceOnDemand) {
    vintrel::test::TestWorld world;
    Service* first = Service::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Service(Singleton)");
    EXPECT_EQ(first->GetObject().GetScene(), &world->GetPersistentScene());
    EXPECT_TRUE(Service::bInstalled());
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(world->FindObjectsOfType<Service>().size(), 1u);
    EXPECT_TRUE(Contains(world.LogLines(),
                         "[Singleton] An instance of Service is needed in the scene, so 'Service(Singleton)' was created"));
    EXPECT_FALSE(Other::bInstalled());  // one set of state per type
}

TEST(Singleton, UsesTheOnePlacedInTheScene) {
    vintrel::test::TestWorld world;
    Service& placed = world->CreateObject("Placed").AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), &placed);
    EXPECT_TRUE(Contains(world.LogLines(), "[Singleton] Using instance already created: Placed"));
}

TEST(Singleton, TwoInTheSceneIsAnErrorAndLeavesItUninstalled) {
    vintrel::test::TestWorld world;
    Service& a = world->CreateObject("A").AddComponent<Service>();
    world->CreateObject("B").AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), &a);
    EXPECT_FALSE(Service::bInstalled());
    EXPECT_TRUE(Contains(world.LogLines(),
                         "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
                         "the scene might fix it."));
}

TEST(Singleton, NeverRecreatedAfterItsDestruction) {
    vintrel::test::TestWorld world;
    Service* s = Service::Instance();
    world->DestroyImmediate(s->GetObject());
    EXPECT_TRUE(Service::applicationIsQuitting());
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_TRUE(world->FindObjectsOfType<Service>().empty());
    EXPECT_TRUE(
        Contains(world.LogLines(),
                 "[Singleton] Instance 'Service' already destroyed on application quit. Won't create again - returning null."));
}

TEST(Singleton, SurvivesASceneSwitchButAPlacedOneDoesNot) {
    vintrel::test::TestWorld world;
    Service* created = Service::Instance();
    Other& placed = world->CreateObject("Placed").AddComponent<Other>();
    EXPECT_EQ(Other::Instance(), &placed);
    world->UnloadScene(world->GetActiveScene());
    EXPECT_EQ(Service::Instance(), created);
    EXPECT_EQ(Other::Instance(), nullptr);
}

TEST(Singleton, EachWorldStartsAfresh) {
    {
        vintrel::test::TestWorld world;
        world->DestroyImmediate(Service::Instance()->GetObject());
        EXPECT_EQ(Service::Instance(), nullptr);
    }
    vintrel::test::TestWorld world;
    EXPECT_NE(Service::Instance(), nullptr);
}

}  // namespace

VINTREL_COMPONENT(Service)
VINTREL_COMPONENT(Other)
