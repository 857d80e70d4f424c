#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scenes/SceneManager.h"
#include "src/presentation/MovEffect.h"
#include "tests/support/TestWorld.h"

namespace {

/// The shipped demo: a bolt from the caster to the target, then an impact there, replayed.
class VaskMovEffectPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine::SceneManager::Of(*m_world).LoadScene("MovEffectDemo")); }

    /// "event:detail" of the effect's trace lines so far.
    std::vector<std::string> EffectEvents() {
        std::vector<std::string> out;
        for (const auto& line : m_world->GetTrace().Lines()) {
            const std::string event = line["event"];
            if (event == "effect_member")
                out.push_back(event + ":" + line["name"].get<std::string>() + " " + line["what"].get<std::string>());
            if (event == "effect_sound") out.push_back(event + ":" + line["sound"].get<std::string>());
            if (event == "effect_trigger") out.push_back(event + ":" + std::to_string(line["id"].get<int>()));
            if (event == "effect_finished") out.push_back(event);
        }
        return out;
    }

    vintrel::test::TestWorld m_world{VINTREL_ASSETS};
};

TEST_F(VaskMovEffectPlayerTest, TheBoltHitsTheTargetThenTheImpactPlaysThereAndItAllStartsAgain) {
    const MovEffect* effect = m_world->FindObjectOfType<MovEffect>();
    ASSERT_NE(effect, nullptr);
    const EffectHelper* impact = effect->GetEffectHelperByName("Impact");
    ASSERT_NE(impact, nullptr);
    const glm::vec3 target = m_world->GetActiveScene().FindRoot("Target")->GetTransform().GetPosition();
    m_world.Step(100);
    EXPECT_EQ(EffectEvents(), (std::vector<std::string>{"effect_member:Bolt start", "effect_sound:Work", "effect_member:Bolt end",
                                                        "effect_member:Impact start", "effect_sound:Thud", "effect_trigger:1",
                                                        "effect_member:Impact end", "effect_finished"}));
    EXPECT_NEAR(glm::distance(impact->GetTransform().GetPosition(), target), 0.0f, 1e-4f);
    m_world.Step(60);
    EXPECT_EQ(EffectEvents().size(), 10u) << "played again after its interval";
}

}  // namespace
