/*
 * Checks the life of a frame-by-frame tutorial: launching and removing frames, ending once, and
 * what a stored index does at the next start. LaunchFrame shows the frame at the current index and
 * moves the index on, and RemoveFrame hides it. Removing the last frame ends the tutorial and
 * moves the index one past the frame count. The tests follow that index together with the notes,
 * the overlay and the stored step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/notification.h"
#include "game/economy/prefs_keys.h"
#include "game/tutorial/action_if_in_tutorial.h"
#include "game/tutorial/tutorial.h"

#include "tests/game/tutorial/tutorial_fixture.h"

namespace game::testing_tutorial {
namespace {

using Notes = std::vector<std::string>;

class TutorialTest : public TutorialFixture {};

// With two frames the index runs 0, 1, 2, 3: a launch adds one, removing the first frame adds
// nothing, and removing the last adds the final one.
TEST_F(TutorialTest, FramesShowInTurnAndTheLastRemovalEndsTheTutorial) {
    Notes ended;
    // The end action is static and shared by all tutorials, so the listener is scoped: it refers
    // to a local list and must go when the test ends.
    engine::ScopedListener<> end(Tutorial::onTutorialEndAction, [&] { ended.push_back("end"); });
    Tutorial* t = Make({"First", "Second"});
    EXPECT_EQ(notes, (Notes{"tutorial start"}));
    EXPECT_FALSE(Tutorial::IsTutorActive);
    EXPECT_EQ(t->currentFrame(), nullptr);

    t->LaunchFrame();
    EXPECT_TRUE(Tutorial::IsTutorActive);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(text->text, "Первый");
    EXPECT_EQ(t->CurrentFrameIndex(), 1) << "the index points at the next frame";
    t->RemoveFrame();
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(Tutorial::IsTutorActive) << "a frame is still to come";
    t->RemoveFrame();  // nothing is up: nothing ends twice

    t->LaunchFrame();
    EXPECT_TRUE(t->IsFinished()) << "finished once the last frame is launched";
    // The index is already 2 here, but the frame on show is still the one at position 1.
    EXPECT_EQ(t->currentFrame(), &t->frames[1]);
    t->RemoveFrame();
    EXPECT_FALSE(Tutorial::IsTutorActive);
    // 3 is the frame count plus one, which tells an ended tutorial from one whose last frame is
    // still up at 2.
    EXPECT_EQ(t->CurrentFrameIndex(), 3);
    t->RemoveFrame();
    t->LaunchFrame();
    EXPECT_FALSE(overlay->activeSelf()) << "nothing beyond the last frame";
    EXPECT_EQ(notes, (Notes{"tutorial start", "start 0", "end 0", "start 1", "end 1"}));
    EXPECT_EQ(ended, (Notes{"end"}));
    // The completion event goes out once, despite the extra removal and launch above.
    EXPECT_EQ(analytics->sent, (Notes{"ev_tut_complete"}));
}

TEST_F(TutorialTest, AFrameTextMissingFromTheTableFallsBackAsOtherTextsDo) {
    Tutorial* t = Make({"Gap", "Missing"});
    t->LaunchFrame();
    EXPECT_EQ(text->text, "Only in English");
    t->RemoveFrame();
    t->LaunchFrame();
    EXPECT_EQ(text->text, "Missing") << "the key itself, so the gap shows";
}

TEST_F(TutorialTest, ARelaunchableTutorialKeepsItsIndexInMemoryOnly) {
    Tutorial* t = Make({"First"});
    t->LaunchFrame();
    t->RemoveFrame();
    // Checked after the tutorial has ended, so neither the launch nor the removal wrote the step.
    EXPECT_FALSE(store.HasKey(PrefsKeys::TutorStep));
    // A new scene: it runs again.
    world->Destroy(&t->gameObject());
    notes.clear();
    Make({"First"});
    EXPECT_EQ(notes, (Notes{"tutorial start"}));
}

// What a scene start does with the stored index of a tutorial that is not relaunchable: only
// a finished tutorial stays finished; any other index starts again from frame 0.
TEST_F(TutorialTest, AStoredIndexRestartsTheTutorialUnlessItIsFinished) {
    struct Case {
        int stored;
        bool starts;
    };
    // With three frames the limit is 3: 2 and -3 start over, while 3, 4 and far larger values
    // count as finished.
    for (Case c : {Case{0, true}, Case{2, true}, Case{-3, true}, Case{3, false}, Case{4, false},
                   Case{99, false}, Case{2147483647, false}}) {
        SCOPED_TRACE(c.stored);
        // Stored before Make, because the index is read when the tutorial starts.
        engine::Prefs::Set(PrefsKeys::TutorStep, c.stored);
        notes.clear();
        Tutorial* t = Make({"First", "Second", "Third"}, false);
        EXPECT_EQ(!notes.empty(), c.starts);
        // A restart sets the index to 0; a finished tutorial keeps the stored number as it is,
        // even when it lies far beyond the frames.
        EXPECT_EQ(t->CurrentFrameIndex(), c.starts ? 0 : c.stored);
        EXPECT_EQ(t->IsFinished(), !c.starts);
        // On a finished tutorial this must do nothing, so the overlay stays hidden.
        t->LaunchFrame();
        EXPECT_EQ(overlay->activeSelf(), c.starts);
        t->RemoveFrame();
        world->Destroy(&t->gameObject());
        // Lets the destruction take effect before the next case builds its own tutorial.
        Frames(1);
    }
}

TEST_F(TutorialTest, AStoredTutorialSavesEachStepAndAFinishedOneNeverRunsAgain) {
    Tutorial* t = Make({"First", "Second"}, false);
    t->LaunchFrame();
    // Saved at launch, before the frame is removed, so a quit in between leaves 1 behind.
    EXPECT_EQ(engine::Prefs::GetInt(PrefsKeys::TutorStep), 1);
    // Quitting mid-tutorial: the next launch starts from frame 0 again.
    world->Destroy(&t->gameObject());
    Frames(1);
    EXPECT_FALSE(Tutorial::IsTutorActive) << "a tutorial gone mid-frame slows nothing after it";
    notes.clear();
    t = Make({"First", "Second"}, false);
    EXPECT_EQ(notes, (Notes{"tutorial start"}));
    // The restart also overwrites the stored 1, not just the index in memory.
    EXPECT_EQ(engine::Prefs::GetInt(PrefsKeys::TutorStep), 0);
    for (int i = 0; i < 2; ++i) {
        t->LaunchFrame();
        t->RemoveFrame();
    }
    // Two frames launched and removed leave 3, which the next start takes as finished.
    EXPECT_EQ(engine::Prefs::GetInt(PrefsKeys::TutorStep), 3);
    world->Destroy(&t->gameObject());
    Frames(1);
    notes.clear();
    t = Make({"First", "Second"}, false);
    EXPECT_TRUE(notes.empty());
    EXPECT_TRUE(t->IsFinished());
}

// A step back moves two places and launches again: from 2 it goes to 0, shows the first frame and
// ends at 1. From 1 it goes to -1, where there is no frame to launch, so the index stays there.
TEST_F(TutorialTest, StepBackShowsTheFrameBeforeAndNeverANegativeOne) {
    Tutorial* t = Make({"First", "Second", "Third"});
    t->StepBack();  // not running: nothing
    EXPECT_EQ(t->CurrentFrameIndex(), 0);
    t->LaunchFrame();
    t->RemoveFrame();
    t->LaunchFrame();
    t->StepBack();
    EXPECT_EQ(text->text, "Первый");
    EXPECT_EQ(t->CurrentFrameIndex(), 1);
    // From the first frame the index goes below 0: nothing is shown, a launch does nothing.
    t->StepBack();
    EXPECT_EQ(t->CurrentFrameIndex(), -1);
    notes.clear();
    t->LaunchFrame();
    EXPECT_TRUE(notes.empty());
}

// The delay runs on scaled time, so a paused game doesn't use it up.
TEST_F(TutorialTest, ADelayedLaunchWaitsForGameTime) {
    Tutorial* t = Make({"First"});
    world->time().timeScale = 0;
    t->LaunchFrameDelayed(0.5f);
    Frames(60);
    EXPECT_FALSE(overlay->activeSelf()) << "no game time has passed";
    world->time().timeScale = 1;
    // 29 frames are about 0.483 s, just short of the half second; the two after them bring it to
    // about 0.517 s. The exact frame isn't tested, which leaves room for rounding.
    Frames(29);
    EXPECT_FALSE(overlay->activeSelf());
    Frames(2);
    EXPECT_TRUE(overlay->activeSelf());
}

// A tutorial counts as finished once its last frame is launched, so with a single frame the second
// Action is refused even though that frame is still up.
TEST_F(TutorialTest, AnActionPassesOnlyWhileFramesAreLeft) {
    Tutorial* t = Make({"First"});
    auto* action = world->CreateObject("Action")->AddComponent<ActionIfInTutorial>();
    action->tutorial.Reset(t);
    int passed = 0;
    action->onAction.AddListener([&] { ++passed; });
    action->Action();
    t->LaunchFrame();
    action->Action();
    EXPECT_EQ(passed, 1);
    // The action still refers to this tutorial, so calling it afterwards checks that a destroyed
    // one is treated as none.
    world->Destroy(&t->gameObject());
    Frames(1);
    action->Action();
    EXPECT_EQ(passed, 1) << "no tutorial, no action";
}

}  // namespace
}  // namespace game::testing_tutorial
