// The level scene's flow through the frame loop: who holds play, level starts, first taps.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/chain/balls_movement_and_generator.h"
#include "game/level/ads_helper.h"
#include "game/level/chain_end_handler.h"
#include "game/level/level_target.h"
#include "game/level/player_connection_window.h"
#include "game/ui/window.h"

#include "tests/game/level/level_scene_fixture.h"

namespace game {
namespace {

// Shortcuts that set off the scene's own events through its components, so that the real listeners
// react and the tests only watch holds, windows and time scale.
class PlayFlowTest : public LevelSceneFixture {
public:
    // Gives null when no window has that name. The tests use the result unchecked, so the name
    // must match an object in the scene.
    Window* WindowNamed(const std::string& name) {
        for (Window* w : world->FindObjectsOfType<Window>(true)) {
            if (w->gameObject().name == name) return w;
        }
        return nullptr;
    }
    void ChainGetsThrough() { Find<ChainEndHandler>()->OnChainGotThrough(); }
    // The revive reward arriving (the ad closes), at whatever moment the network chooses.
    void AdCloses() { world->FindObjectsOfType<AdsHelper>(true).at(0)->onReviveCallback.Raise(); }
    // Steps one frame at a time and stops as soon as the countdown's hold is gone. The cap of 600
    // frames turns a countdown that never ends into a failure instead of an endless loop. With no
    // hold at the start it takes no frames.
    void CountdownRunsOut() {
        for (int i = 0; i < 600 && PlayHolds::IsHeld(PlayerConnectionWindow::kHoldName); ++i)
            Frames(1);
        ASSERT_FALSE(PlayHolds::IsHeld(PlayerConnectionWindow::kHoldName));
    }
    // Gives opening and closing animations 40 frames, since buttons and holds are checked only
    // after a window has settled.
    void CloseAnimations() { Frames(40); }
};

// Every holder up, every way of interrupting it: play stays held until the last one closes.
TEST_F(PlayFlowTest, PlayStaysHeldUntilTheLastHolderCloses) {
    using Step = std::function<void(PlayFlowTest&)>;
    // One scenario, run in field order: up, interrupt, thenMeanwhile, a check of the holds, then
    // closeAll.
    struct Row {
        const char* what;
        Step up;             // brings the holder up from play
        Step interrupt;      // back key, pause key, another window, ad closing
        Step thenMeanwhile;  // what goes on behind the interruption
        // Expected hold names in the order they were taken. An empty list means play must already
        // be running again, and closeAll is then not called.
        std::vector<std::string> stillHeld;
        Step closeAll;
    };
    auto pauseKey = [](PlayFlowTest& t) { t.Tap("Pause Button"); };
    auto back = [](PlayFlowTest& t) { t.Back(); };
    auto exitOpens = [](PlayFlowTest& t) { t.WindowNamed("Exit Window")->Open(); };
    // The offer has to be open before its button can be tapped, hence the wait between the two
    // steps. The tap leads into the countdown.
    auto countdown = [](PlayFlowTest& t) {
        t.ChainGetsThrough();
        t.CloseAnimations();  // the offer opens
        ASSERT_TRUE(t.Tap("Revive Button"));
    };
    auto nothing = [](PlayFlowTest&) {};
    auto runOut = [](PlayFlowTest& t) { t.CountdownRunsOut(); };
    auto cont = [](PlayFlowTest& t) { ASSERT_TRUE(t.Tap("Continue Button")); };
    auto exitNo = [](PlayFlowTest& t) { ASSERT_TRUE(t.Tap("No Button")); };
    // Take the first row: the countdown holds play, the back key brings up the pause window, and
    // the countdown then runs out behind it. Only "Pause Window" is left holding, and a second
    // back key closes it, which lets play go on.
    const Row rows[] = {
        {"countdown, back key", countdown, back, runOut, {"Pause Window"}, back},
        {"countdown, pause key", countdown, pauseKey, runOut, {"Pause Window"}, cont},
        {"countdown, another window", countdown, exitOpens, runOut, {"Exit Window"}, exitNo},
        {"countdown, ad closing again",
         countdown,
         [](PlayFlowTest& t) { t.AdCloses(); },
         runOut,
         {},
         nothing},
        {"revive offer, back key then the ad closes",
         [](PlayFlowTest& t) { t.ChainGetsThrough(); },
         back,
         [](PlayFlowTest& t) {
             // The reward arrives while the pause window is on top. It turns the offer into a
             // countdown, and once that has run out the pause window is the only holder left.
             t.AdCloses();
             t.CountdownRunsOut();
         },
         {"Pause Window"},
         back},
        {"revive offer, pause key (under the window)",
         [](PlayFlowTest& t) { t.ChainGetsThrough(); },
         pauseKey,
         nothing,
         {ChainEndHandler::kHoldName, "Revive Window"},
         [](PlayFlowTest& t) {
             // The tap on the pause key did not reach its button, so no pause window has to be
             // closed here. The reward ends the offer, and the countdown that follows must finish
             // before the last hold goes.
             t.AdCloses();
             t.CountdownRunsOut();
         }},
        {"pause window, back key", pauseKey, back, nothing, {}, nothing},
        {"pause window, pause key (under the window)",
         pauseKey,
         pauseKey,
         nothing,
         {"Pause Window"},
         cont},
        {"pause window, another window", pauseKey, exitOpens, exitNo, {"Pause Window"}, cont},
        {"pause window, a late reward (no offer up)",
         pauseKey,
         [](PlayFlowTest& t) { t.AdCloses(); },
         nothing,
         {"Pause Window"},
         cont},
        {"revive offer, another window",
         [](PlayFlowTest& t) { t.ChainGetsThrough(); },
         exitOpens,
         exitNo,
         {ChainEndHandler::kHoldName, "Revive Window"},
         [](PlayFlowTest& t) {
             t.AdCloses();
             t.CountdownRunsOut();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row launches and enters play again, so it does not build on the windows used by the
        // row before it.
        Launch();
        IntoPlay();
        row.up(*this);
        // Without this check a row whose holder never came up could pass the empty-list branch for
        // the wrong reason.
        ASSERT_TRUE(GameManager::IsGameStopped) << Holds();
        row.interrupt(*this);
        Frames(30);
        row.thenMeanwhile(*this);
        Frames(30);
        // Rows such as "pause window, back key" end here: the interruption itself closed the only
        // holder.
        if (row.stillHeld.empty()) {
            EXPECT_FALSE(GameManager::IsGameStopped) << Holds();
            continue;
        }
        // Compares the whole list, so an extra hold, a missing one or a changed order fails, not
        // just a wrong stopped flag.
        EXPECT_EQ(PlayHolds::Names(), row.stillHeld);
        EXPECT_TRUE(GameManager::IsGameStopped);
        EXPECT_EQ(world->time().timeScale, 0.0f);
        row.closeAll(*this);
        CloseAnimations();
        EXPECT_TRUE(PlayHolds::Names().empty()) << Holds();
        EXPECT_FALSE(GameManager::IsGameStopped);
        EXPECT_EQ(world->time().timeScale, 1.0f);
    }
}

TEST_F(PlayFlowTest, AfterALossTheEndWindowHoldsPlayWhateverComes) {
    IntoPlay();
    ChainGetsThrough();
    Frames(400);  // "No thanks" fades in late
    ASSERT_TRUE(Tap("No Thanks Button"));
    CloseAnimations();
    ASSERT_TRUE(Shown("End Window"));
    // The loss takes its own hold before the end window adds a second one. Both have to survive
    // everything below.
    const std::vector<std::string> lost = {PlayHolds::kGameOver, "End Window"};
    EXPECT_EQ(PlayHolds::Names(), lost);
    EXPECT_FALSE(Tap("Pause Button")) << "under the window";
    AdCloses();  // the revive reward, arriving late
    // Opening and closing another window may add and remove that window's hold, but must not
    // release the two that belong to the loss.
    WindowNamed("Exit Window")->Open();
    WindowNamed("Exit Window")->Close();
    Frames(40);
    EXPECT_EQ(PlayHolds::Names(), lost);
    EXPECT_TRUE(Find<GameManager>()->isLose) << "a late reward revives nothing";
    EXPECT_EQ(world->time().timeScale, 0.0f);
}

TEST_F(PlayFlowTest, BackDuringTheSplashOrThePlayFadeOpensNothing) {
    // Confirms that the back key below really arrives during the splash; otherwise the test would
    // prove nothing about it.
    ASSERT_TRUE(PlayHolds::IsHeld("Splash"));
    Back();
    EXPECT_FALSE(WindowNamed("Exit Window")->IsOpen()) << "hidden under the splash";
    PastSplash();

    ASSERT_TRUE(Tap("Play Button"));
    // No frame is stepped between the tap and the back key, so the key arrives at the very start
    // of the fade.
    Back();  // while the start screen fades
    // Leaves the loop on the first frame in which play runs, with 300 frames as the limit.
    for (int i = 0; i < 300 && GameManager::IsGameStopped; ++i)
        Frames(1);
    EXPECT_FALSE(GameManager::IsGameStopped) << Holds();
    EXPECT_FALSE(WindowNamed("Exit Window")->IsOpen()) << "no exit window over the level";
    EXPECT_FALSE(Shown("Exit Window"));
}

TEST_F(PlayFlowTest, OnTheStartScreenBackAsksToExitAndNoKeepsTheScreen) {
    PastSplash();
    Back();
    CloseAnimations();
    EXPECT_TRUE(WindowNamed("Exit Window")->IsOpen());
    ASSERT_TRUE(Tap("No Button"));
    CloseAnimations();
    // The start screen is a holder too. Closing the exit window with "No" therefore leaves exactly
    // one hold, and play stays stopped until "Play Button" is tapped.
    EXPECT_EQ(PlayHolds::Names(), (std::vector<std::string>{"Start Screen"}));
    ASSERT_TRUE(Tap("Play Button"));
    Frames(120);
    EXPECT_FALSE(GameManager::IsGameStopped) << Holds();
}

TEST_F(PlayFlowTest, PlayTakesOneTapHoweverFastTheyCome) {
    PastSplash();
    int starts = 0;
    Find<StartWindow>()->onStartClicked.AddListener(
        [&](engine::CanvasGroup*, engine::RectTransform*) { ++starts; });
    // Both calls come without a frame between them, so the second must be refused by state that
    // the first one sets at once, not by a later frame.
    Find<StartWindow>()->Play();
    Find<StartWindow>()->Play();
    EXPECT_EQ(starts, 1);
}

// A new level scene starts with score 0 whichever way it was reached.
TEST_F(PlayFlowTest, EachLevelStartsClean) {
    using Path = std::function<void(PlayFlowTest&)>;
    // How a level is ended and left. win chooses between completing the target and losing to the
    // chain; leave acts on the end window. A null leave means the level is restarted from the
    // pause window without ending, and win is then not read.
    struct Case {
        const char* path;
        bool win;
        Path leave;
    };
    const Case cases[] = {
        {"Next", true, [](PlayFlowTest& t) { ASSERT_TRUE(t.Tap("Next Button")); }},
        {"back key from the end window (won)", true, [](PlayFlowTest& t) { t.Back(); }},
        {"back key from the end window (lost)", false, [](PlayFlowTest& t) { t.Back(); }},
        {"Try again", false, [](PlayFlowTest& t) { ASSERT_TRUE(t.Tap("Retry Button")); }},
        {"Home then Play", false,
         [](PlayFlowTest& t) { ASSERT_TRUE(t.Tap("End Window/Panel/Home Button")); }},
        {"Restart (from the pause window, during play)", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Launch();
        IntoPlay();
        // A score other than zero is needed here, or the check for 0 after the new start would
        // pass even if nothing had been reset.
        GameManager::AddScore(48);  // a game played
        ASSERT_EQ(GameManager::Score(), 48);
        if (!c.leave) {
            ASSERT_TRUE(Tap("Pause Button"));
            CloseAnimations();
            ASSERT_TRUE(Tap("Restart Button"));
        } else {
            if (c.win) {
                Find<LevelTarget>()->Complete();
            } else {
                ChainGetsThrough();
                Frames(400);  // "No thanks" fades in late
                ASSERT_TRUE(Tap("No Thanks Button"));
            }
            CloseAnimations();
            ASSERT_TRUE(Shown("End Window")) << Holds();
            c.leave(*this);
        }
        Frames(5);
        // A path may lead to the start screen, as "Home then Play" does, and then needs one more
        // tap before play can begin. The loop after it waits for play on either route.
        if (Shown("Start Screen")) {
            ASSERT_TRUE(Tap("Play Button"));
        }
        for (int i = 0; i < 300 && GameManager::IsGameStopped; ++i)
            Frames(1);
        EXPECT_FALSE(GameManager::IsGameStopped) << Holds();
        EXPECT_EQ(GameManager::Score(), 0);
        EXPECT_EQ(world->time().timeScale, 1.0f);
    }
}

// The first tap after Continue fires: nothing of the closing window is in its way.
TEST_F(PlayFlowTest, TheFirstTapAfterAWindowClosesCounts) {
    IntoPlay();
    Frames(60);  // the shooter has its ball
    ASSERT_TRUE(Tap("Pause Button"));
    Frames(40);
    // The count is taken before the Continue tap and compared as a difference, so earlier shots do
    // not matter and a shot fired by the Continue tap itself would show up as one too many.
    long before = scenes::Stats().shots;
    ASSERT_TRUE(Tap("Continue Button"));
    // A tap on the field a frame later, while the window is still closing.
    engine::Vector2 field{270, 400};
    // Press and release fall in different frames, as with a real finger, and at the same point, so
    // this is a tap and not a drag.
    world->input().PointerDown(field);
    Frames(1);
    world->input().PointerUp(field);
    Frames(2);
    EXPECT_EQ(scenes::Stats().shots, before + 1);
}

}  // namespace
}  // namespace game
