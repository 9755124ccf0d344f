#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/bot/autoplay_buttons.h"
#include "game/level/game_manager.h"

#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

struct AutoplayButtonsTest : engine::testing_ui::UiFixture {
    AutoplayButtons* hand = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        GameManager::IsGameStopped = false;
        hand = world.CreateObject("Autoplay Buttons")->AddComponent<AutoplayButtons>();
    }
    void TearDown() override { GameManager::IsGameStopped = false; }
};

// Walking every canvas each frame of play cost more than the rest of the bot: it looks only
// when a window may have come up.
TEST_F(AutoplayButtonsTest, LooksForButtonsOnlyWhenAWindowMayHaveComeUp) {
    Frame(240);  // four seconds of play, nothing to tap
    EXPECT_LE(hand->scans(), 5) << "once at the start and once a second at most";

    int next = 0;
    AddButton("Next Button", {}, {300, 150}, &next);
    GameManager::IsGameStopped = true;  // the window holds play as it opens
    int before = hand->scans();
    Frame(45);
    EXPECT_EQ(next, 1) << "tapped once it had been there for the wait";
    EXPECT_EQ(hand->taps(), 1);
    EXPECT_LE(hand->scans() - before, 3) << "seen, then looked at once more before the tap";
}

TEST_F(AutoplayButtonsTest, AScreenThatDoesNotHoldPlayIsStillFound) {
    int play = 0;
    Frame(10);
    AddButton("Play Button", {}, {300, 150}, &play);
    Frame(static_cast<int>((hand->rescanSeconds + hand->waitSeconds) * 60) + 5);
    EXPECT_EQ(play, 1);
}

}  // namespace
}  // namespace game
