#include <cmath>

#include <gtest/gtest.h>

#include "bench/peer_scene/PeerSceneDriver.h"
#include "engine/app/GameWorld.h"
#include "engine/scenes/SceneManager.h"

namespace {

using Bench::PeerSceneDriver;

constexpr float DT = 1.0f / 60.0f;
constexpr int FRAMES_A_SECOND = 60;
constexpr int PILES = 5;
// Frames of one pile's turn: 1 s held, 0.25 s let go.
constexpr int TURN_FRAMES = 75;

class PeerSceneDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_world.GetLog().SetEnabled(false);
        ASSERT_TRUE(engine::SceneManager::Of(m_world).LoadScene("PeerScene"));
        m_world.Step();
        m_driver = m_world.FindObjectOfType<PeerSceneDriver>();
        ASSERT_NE(m_driver, nullptr);
        ASSERT_EQ(m_driver->m_piles.size(), static_cast<std::size_t>(PILES));
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) m_world.Step();
    }
    float PileTop(int pile) const { return m_driver->m_piles[static_cast<std::size_t>(pile)]->GetLocalPosition().y; }

    engine::GameWorld m_world{engine::GameWorld::Settings{VINTREL_PEER_ASSETS, nullptr, nullptr, nullptr, nullptr, DT, 1}};
    PeerSceneDriver* m_driver = nullptr;
};

TEST_F(PeerSceneDriverTest, HeldPileSinksToJustAboveTheGroundWhileTheStageShakes) {
    const float rest = PileTop(1);  // not yet driven
    float widest_shake = 0.0f;
    for (int i = 0; i < FRAMES_A_SECOND / 2; ++i) {
        Step(1);
        widest_shake = std::max(widest_shake, std::abs(m_driver->m_stage->GetLocalPosition().x));
    }
    EXPECT_TRUE(m_driver->IsHolding());
    EXPECT_NEAR(PileTop(0), rest - PeerSceneDriver::SINK_SPEED * 0.5f, 0.05f);
    EXPECT_GT(widest_shake, PeerSceneDriver::SHAKE_AMPLITUDE * 0.5f);
    EXPECT_LE(widest_shake, PeerSceneDriver::SHAKE_AMPLITUDE + 1e-6f);
    EXPECT_FLOAT_EQ(PileTop(1), rest) << "only the held pile sinks";

    Step(FRAMES_A_SECOND / 2 + 5);
    EXPECT_FALSE(m_driver->IsHolding());
    EXPECT_NEAR(PileTop(0), m_driver->m_groundLine + PeerSceneDriver::STOP_ABOVE_GROUND, 1e-4f);
    EXPECT_FLOAT_EQ(m_driver->m_stage->GetLocalPosition().x, 0.0f) << "no shake once let go";
}

TEST_F(PeerSceneDriverTest, MachineAndDustFollowEachPileInTurnAndThePilesResetAfterTheLast) {
    const float rest = PileTop(1);  // not yet driven
    // Checked halfway through each hold, away from the turns' edges.
    Step(TURN_FRAMES / 2);
    for (int turn = 1; turn <= PILES; ++turn) {
        Step(TURN_FRAMES);
        const int pile = turn % PILES;
        ASSERT_EQ(m_driver->GetCurrentPile(), pile);
        ASSERT_TRUE(m_driver->IsHolding());
        const glm::vec3 top = m_driver->m_piles[static_cast<std::size_t>(pile)]->GetLocalPosition();
        EXPECT_EQ(m_driver->m_machine->GetLocalPosition(), top);
        EXPECT_FLOAT_EQ(m_driver->m_dust->GetTransform().GetLocalPosition().x, top.x);
        EXPECT_FLOAT_EQ(m_driver->m_dust->GetTransform().GetLocalPosition().y, m_driver->m_groundLine);
        EXPECT_LT(top.y, rest - 1.0f) << "pile " << pile << " sinks while held";
        if (pile > 0) {
            EXPECT_LT(PileTop(pile - 1), rest - 2.0f) << "pile " << pile - 1 << " stays driven";
        }
    }
    for (int pile = 1; pile < PILES; ++pile) EXPECT_FLOAT_EQ(PileTop(pile), rest) << "pile " << pile << " was reset";
}

TEST_F(PeerSceneDriverTest, DustKeepsAboutFiftyParticlesAlive) {
    Step(2 * FRAMES_A_SECOND);
    EXPECT_NEAR(static_cast<double>(m_driver->m_dust->GetParticleCount()), 50.0, 3.0);
}

}  // namespace
