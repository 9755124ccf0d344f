// The danger warning: how near the loss is, from the head's distance to the end hole and the
// chain's count against its limit, and the red pulse it puts on the hole and the launcher.

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/chain/hole.h"
#include "game/chain/many_balls.h"
#include "game/level/danger_warning.h"

#include "tests/game/chain/chain_fixture.h"

namespace game {
namespace {

constexpr float kStep = 0.035f;  // one spacing, 0.35, on the 10-unit path
const engine::Color kCalm = engine::Color::Hex(0x6080ff);

struct DangerWarningTest : testing::ChainFixture {
    DangerWarning* danger = nullptr;
    engine::SpriteRenderer* ring = nullptr;
    ManyBalls* limit = nullptr;
    std::vector<bool> changes;

    void SetUp() override {
        ChainFixture::SetUp();
        config.General.BallSpeed = 0.0001f;  // the chain stays where it is laid
        config.General.MaxBalls = 1000;
    }
    // A path of 10 units and `count` touching balls, the head
    // `spacings` spacings short of the end hole.
    void Scene(int count, float spacings) {
        Build(10, false);
        world.BeginBuild();
        limit = world.CreateObject("Ends")->AddComponent<ManyBalls>();
        limit->Config = &config;
        limit->SetCurve(*path);  // 10 / 0.35 + 2 = 30
        ring = world.CreateObject("Rim")->AddComponent<engine::SpriteRenderer>();
        ring->color = kCalm;
        danger = world.CreateObject("Danger Warning")->AddComponent<DangerWarning>();
        danger->chain.Reset(chain);
        danger->manyBalls.Reset(limit);
        danger->AddPulse(ring);
        danger->onDangerChanged.AddListener([this](bool on) { changes.push_back(on); });
        world.EndBuild();
        Lay(std::vector<std::int32_t>(static_cast<std::size_t>(count), 2), 1 - spacings * kStep);
        Frames(1);
    }
    void MoveHead(float spacings) {
        float head = 1 - spacings * kStep;
        for (std::size_t i = 0; i < chain->Objects.size(); ++i)
            chain->Objects[i]->SetCurrentProgress(head - static_cast<float>(i) * kStep);
    }
};

TEST_F(DangerWarningTest, RisesAsTheHeadNearsTheHole) {
    struct Case {
        float spacings;  // from the head to the end hole
        float danger;
    };
    const Case cases[] = {{12, 0}, {6, 0}, {4.5f, 0.25f}, {3, 0.5f}, {0.5f, 11.0f / 12}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacings);
        Scene(3, c.spacings);
        EXPECT_NEAR(danger->Danger(), c.danger, 0.02f);
        EXPECT_EQ(danger->InDanger(), c.danger > 0);
    }
}

TEST_F(DangerWarningTest, RisesAsTheChainNearsItsBallLimit) {
    struct Case {
        int count;  // the limit is 15 balls
        float danger;
    };
    const Case cases[] = {{5, 0}, {10, 0}, {12, 0.4f}, {14, 0.8f}, {15, 1}, {16, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Scene(c.count, 12);  // the head well back: only the count warns
        ASSERT_EQ(limit->maxBallsCount, 30) << "touching balls plus two";
        limit->maxBallsCount = 15;  // as if inserted balls had packed a shorter path
        Frames(1);
        EXPECT_NEAR(danger->Danger(), c.danger, 0.001f);
    }
}

TEST_F(DangerWarningTest, PulsesRedFromCalmAndGivesTheColourBackWhenSafe) {
    Scene(3, 1.5f);  // danger 0.75
    EXPECT_EQ(changes, std::vector<bool>{true});
    float reddest = 0;
    engine::Color previous = ring->color;
    float biggestStep = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        reddest = std::max(reddest, danger->PulseAmount());
        biggestStep = std::max(biggestStep, std::abs(ring->color.g - previous.g));
        previous = ring->color;
    }
    EXPECT_GT(reddest, 0.75f) << "deep near the brink";
    EXPECT_GT(ring->color.r, 0) << "still drawn";
    EXPECT_LT(biggestStep, 0.15f) << "a pulse, not a flicker";

    MoveHead(20);  // a merge or a revive pulled the chain back
    Frames(1);
    EXPECT_FALSE(danger->InDanger());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(ring->color, kCalm);
}

TEST_F(DangerWarningTest, TheEndHoleBuiltLaterPulsesToo) {
    Scene(3, 12);
    world.BeginBuild();
    engine::GameObject* marker = Hole::BuildTemplate(world);
    world.EndBuild();
    Frames(1);
    marker->GetComponent<Hole>()->SetEnd();
    Frames(1);
    ASSERT_NE(marker->GetComponent<Hole>()->endSprite.Get(), nullptr);
    engine::SpriteRenderer* end =
        marker->GetComponent<Hole>()->endSprite.Get()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(end, nullptr);
    engine::Color calm = end->color;

    MoveHead(1);
    Frames(20);
    EXPECT_NE(end->color, calm);
    MoveHead(20);
    Frames(1);
    EXPECT_EQ(end->color, calm);
}

}  // namespace
}  // namespace game
