/*
 * Drives the shooter with presses, moves and releases and checks the ball it loads, the events it
 * raises and when it reloads. A press pushes the ball and reports its value, a release away from
 * the launcher fires it, and a new ball follows after a delay or, in one-shot mode, after a miss.
 * Stopping the game or a running cascade blocks parts of this. The stop flag and the miss event
 * are static, so tests must restore or allow for what others share.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/layers.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/chain/start_game_accelerator.h"
#include "game/shooting/connector.h"

#include "tests/game/shooting/shooting_fixture.h"

namespace game {
namespace {

using testing::ShootingHarness;

// Aims are measured from here: a release at (-3, -3) gives (-3, 3), which is up and to the left at
// 45 degrees.
constexpr engine::Vector2 kLauncher{0, -6};

// Counts the shooter's events, so a test can check that something did not happen as well as that
// it did.
struct ShooterHarness : ShootingHarness {
    int presses = 0, moves = 0, pulls = 0, shots = 0, misses = 0;
    BallStruct lastReport;

    // The base Build comes first because the shooter must exist before listeners can be added to
    // it.
    void Build() {
        ShootingHarness::Build();
        shooter->onPress.AddListener([this](BallStruct b, engine::Ray2D) {
            ++presses;
            lastReport = b;
        });
        shooter->onHoldAndMove.AddListener([this](engine::Ray2D) { ++moves; });
        shooter->onPull.AddListener([this] { ++pulls; });
        shooter->onShoot.AddListener([this] { ++shots; });
        shooter->onMiss.AddListener([this] { ++misses; });
    }
};

struct ShooterTest : ::testing::Test, ShooterHarness {};

TEST(ShooterDrawOrderTest, LoadsAnEnlargedBallOnTopAndFiresItWithItsChainDrawOrder) {
    struct Case {
        int chainLength;
        int firedOrder;
    };
    // The expected order fits the larger of the chain length and 2: lengths 0 and 1 give 2, and 40
    // gives 40. The loaded ball is drawn at 102 in each case.
    for (Case c : {Case{0, 2}, Case{1, 2}, Case{40, 40}}) {
        SCOPED_TRACE(c.chainLength);
        ShooterHarness t;
        t.Build();
        t.Frames(1);
        // Laid far ahead on a long path, so the shot cannot reach them.
        t.chain->Step = 0.001f;
        // The parentheses make a vector of chainLength balls of value 64. With a step of 0.001,
        // forty of them reach from 0.99 back to 0.951.
        t.Lay(std::vector<std::int32_t>(static_cast<std::size_t>(c.chainLength), 64), 0.99f);
        t.shooter->Spawn();  // reload now that the chain is there
        t.Frames(1);
        Ball* ball = t.Loaded();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->BallRenderer()->sortingOrder, 102);
        EXPECT_FLOAT_EQ(ball->BallRenderer()->transform().localScale.x, 1.1f);
        EXPECT_TRUE(ball->IsAttachedtoPlayer());
        EXPECT_EQ(ball->gameObject().layer, engine::Layers::Default);
        EXPECT_NE(ball->gameObject().GetComponent<Connector>(), nullptr);

        t.Press({-3, -3});
        t.Release({-3, -3});
        EXPECT_EQ(t.shots, 1);
        EXPECT_EQ(t.Loaded(), nullptr);
        EXPECT_EQ(ball->BallRenderer()->sortingOrder, c.firedOrder);
        EXPECT_FLOAT_EQ(ball->BallRenderer()->transform().localScale.x, 1.0f);
        EXPECT_EQ(ball->gameObject().layer, engine::Layers::Target);
        EXPECT_FALSE(ball->IsAttachedtoPlayer());
        auto* body = ball->gameObject().GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->gravityScale(), 0);
        // Speed 20 along the unit vector (-0.707, 0.707) gives about (-14.14, 14.14), so the
        // distance of the finger from the launcher does not change the speed.
        engine::Vector2 v = body->velocity();
        EXPECT_NEAR(v.x, -20 / std::sqrt(2.0f), 1e-3f) << "ShootForce along the unit aim";
        EXPECT_NEAR(v.y, 20 / std::sqrt(2.0f), 1e-3f);
    }
}

TEST_F(ShooterTest, ReloadsAfterTheDelayAndReportsTheLoadedValueFromTheTable) {
    Build();
    player->values = {8, 5};
    Frames(2);
    Press({0, 0});
    EXPECT_EQ(lastReport.Value, 8);
    EXPECT_EQ(lastReport.Color, config.Digits.AllDigits[2].BlockColor);
    EXPECT_EQ(lastReport.TextColor, config.Digits.AllDigits[2].TextColor);
    Release({0, 0});
    // The two checks bracket the delay: the launcher is still empty after 13 frames and loaded
    // again after 16.
    Frames(13);  // 0.23 s
    EXPECT_EQ(Loaded(), nullptr);
    Frames(3);
    ASSERT_NE(Loaded(), nullptr) << "back after NextBallSpawnDelay";
    Frames(1);
    Press({0, 0});
    // A value missing from the table is reported as an empty record, with value 0 and clear
    // colours, not as 5 with a default colour.
    EXPECT_EQ(lastReport.Value, 0) << "5 is not in the digit table";
    EXPECT_EQ(lastReport.Color, engine::Color(0, 0, 0, 0));
    EXPECT_EQ(lastReport.TextColor, engine::Color(0, 0, 0, 0));
}

TEST_F(ShooterTest, AReleaseOnTheLauncherFiresNothingButStillPulls) {
    Build();
    Frames(2);
    Ball* ball = Loaded();
    // Releasing on the launcher itself leaves an aim of zero length, so there is no direction to
    // fire in. The ball stays loaded and gets no body.
    Press(kLauncher);
    Release(kLauncher);
    EXPECT_EQ(pulls, 1);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(Loaded(), ball);
    EXPECT_EQ(ball->gameObject().GetComponent<engine::Rigidbody2D>(), nullptr);
}

TEST_F(ShooterTest, InputIsIgnoredWhileStoppedOrCascadingAndAPressRepeatsThePush) {
    Build();
    Frames(2);
    Ball* ball = Loaded();
    const engine::Vector2 up{0, 0};

    GameManager::IsGameStopped = true;
    Press(up);
    Move({1, 0});
    Release(up);
    // Counts cannot be negative, so a sum of zero means that each of them is zero.
    EXPECT_EQ(presses + moves + pulls + shots, 0) << "stopped: nothing at all";
    // The flag is static and would stay set for later tests too.
    GameManager::IsGameStopped = false;

    Press(up);
    EXPECT_FLOAT_EQ(ball->transform().localPosition.y, shooter->holdDistance);
    // The cascade begins after the press was taken, so this covers a finger that is already down
    // when input gets blocked.
    chain->InCascade = true;
    Move({1, 0});
    Release(up);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(pulls, 1) << "a release during a cascade hides the trace";
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(Loaded(), ball);
    chain->InCascade = false;

    Press(up);
    // The blocked release did not take the first push back, so the offsets add up.
    EXPECT_FLOAT_EQ(ball->transform().localPosition.y, 2 * shooter->holdDistance)
        << "each press pushes again";
    EXPECT_EQ(presses, 2);
}

TEST_F(ShooterTest, OneShotModeReloadsOnlyAfterAMissFromTheOffScreenCheck) {
    Build();
    player->values = {4, 8};
    Frames(1);
    Lay({16, 2, 32}, 0.6f);
    shooter->SetIsOneShot(true);
    Frames(1);

    Ball* first = Loaded();
    // From the launcher at (0, -6) this points down and right, away from the chain.
    ShootAt({1, -7.5f});  // down and out of the view
    // Becomes null once the ball is destroyed, which lets the loop watch for that without touching
    // a dead ball.
    engine::WeakRef<Ball> flying(first);
    for (int i = 0; i < 60 && flying.Get(); ++i)
        Frames(1);
    EXPECT_EQ(flying.Get(), nullptr) << "the off-screen check destroys it";
    EXPECT_EQ(misses, 1);
    Frames(1);
    ASSERT_NE(Loaded(), nullptr) << "the miss reloads the one-shot shooter";
    EXPECT_FALSE(shooter->isMissed) << "consumed by the reload";

    Frames(1);
    ShootAt(chain->Objects[1]->transform().Position().XY());
    // Much longer than the normal reload, which is done within 16 frames, so the empty launcher
    // below is not just a ball still on its way. Neither 4 nor 8 matches 16, 2 or 32, so no merge
    // changes the count of 3 + 1 balls.
    Frames(120);
    EXPECT_EQ(chain->Objects.size(), 4u) << "the second shot joined the chain";
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(Loaded(), nullptr) << "a shot that joins the chain does not reload";
}

TEST_F(ShooterTest, TheChainCreepsDuringACascadeUntilTheFingerHoldsIt) {
    Build();
    auto* acc = world.CreateObject("Accelerator")->AddComponent<StartGameAccelerator>();
    Frames(2);
    EXPECT_FLOAT_EQ(acc->HoldSpeed(), 1);
    EXPECT_GT(acc->AccelerateSpeed(), 1) << "the start burst runs";
    chain->InCascade = true;
    Frames(1);
    EXPECT_FLOAT_EQ(acc->HoldSpeed(), 0.4f);
    EXPECT_FLOAT_EQ(acc->AccelerateSpeed(), 1) << "a cascade ends the start burst";
    // A finger on the screen lifts the slow-down although the cascade is still running.
    world.input().PointerDown({10, 10});
    Frames(1);
    EXPECT_FLOAT_EQ(acc->HoldSpeed(), 1);
    // The cascade ends before the finger lifts. In the other order the chain would be cascading
    // without a finger, the state that gave 0.4 above.
    chain->InCascade = false;
    world.input().PointerUp({10, 10});
    Frames(1);
    EXPECT_FLOAT_EQ(acc->HoldSpeed(), 1);
}

// Both shooters listen to the same static event, each in its own world, so one that goes away must
// remove its own handler and leave the rest connected.
TEST(ShooterMissTest, ADestroyedShooterTakesOnlyItsOwnMissHandlerAway) {
    ShooterHarness gone, kept;
    gone.Build();
    kept.Build();
    gone.Frames(2);
    kept.Frames(2);
    int heard = 0;
    engine::Connection other = PlayerControlAndShooting::OnBallMissed.Connect([&] { ++heard; });
    // Taken after the extra listener is connected, so the expected drop of one is due to the
    // destroyed shooter.
    const std::size_t listening = PlayerControlAndShooting::OnBallMissed.ListenerCount();

    gone.world.Destroy(&gone.shooter->gameObject());
    gone.Frames(1);
    EXPECT_EQ(PlayerControlAndShooting::OnBallMissed.ListenerCount(), listening - 1);
    // Compared as differences, because earlier events could already have been counted.
    const int keptBefore = kept.misses, heardBefore = heard;
    PlayerControlAndShooting::OnBallMissed.Raise();
    EXPECT_EQ(kept.misses, keptBefore + 1) << "the other shooter still hears a miss";
    EXPECT_EQ(heard, heardBefore + 1) << "and so does a listener of its own";
    // The harness outlives its shooter, so its counter can still be read and shows that the raised
    // miss did not reach it.
    EXPECT_EQ(gone.misses, 0);
}

}  // namespace
}  // namespace game
