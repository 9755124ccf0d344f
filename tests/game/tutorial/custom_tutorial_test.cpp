/*
 * Checks the scripted steps of the first level's tutorial by calling them directly. Step_1 polls
 * until a field ball matches the shooter's value and then passes that ball to onMatchFound, while
 * the later steps show or hide the pointer, link it to the end hole and stretch the panel. Steps
 * also send a numbered analytics event, as long as the tutorial isn't finished.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "game/chain/ball.h"
#include "game/chain/hole.h"
#include "game/tutorial/custom_tutorial.h"
#include "game/tutorial/tutorial_pointer.h"

#include "tests/game/tutorial/tutorial_fixture.h"

namespace game::testing_tutorial {
namespace {

using Notes = std::vector<std::string>;

// Gives the tutorial a hidden pointer and a panel placed away from where Step_3 puts it, so that a
// move shows up in the values.
class CustomTutorialTest : public TutorialFixture {
protected:
    CustomTutorial* t = nullptr;
    engine::GameObject* pointer = nullptr;
    engine::RectTransform* panel = nullptr;
    // The ball from each onMatchFound call; a null entry means the step passed without a match.
    std::vector<Ball*> matched;

    void SetUp() override {
        TutorialFixture::SetUp();
        pointer = world->CreateObject("Pointer");
        pointer->AddComponent<TutorialPointer>();
        pointer->SetActive(false);
        panel = world->CreateObject("Panel")->AddComponent<engine::RectTransform>();
        panel->anchorMin = panel->anchorMax = {0.5f, 0};
        panel->sizeDelta = {900, 250};
        panel->anchoredPosition = {0, 330};
        // Four keys make four frames; the repeated "Third" merely supplies text for the last one.
        t = Make<CustomTutorial>({"First", "Second", "Third", "Third"});
        t->pointer.Reset(pointer);
        t->panel.Reset(panel);
        t->onMatchFound.AddListener([this](Ball* b) { matched.push_back(b); });
    }

    // With `loaded` the ball counts as the shooter's, otherwise as one on the field.
    Ball* MakeBall(std::int32_t value, bool loaded) {
        Ball* b = world->CreateObject("Ball")->AddComponent<Ball>();
        b->takesFirstValue = false;
        b->SetIsAttachedtoPlayer(loaded);
        b->SetCurrentValue(value);
        return b;
    }
};

TEST_F(CustomTutorialTest, StepOneWaitsForAFieldBallWithTheShootersValue) {
    t->LaunchFrame();
    t->Step_1();
    // A second and a half, long enough for a check to have taken place and found nothing.
    Frames(90);
    EXPECT_TRUE(matched.empty()) << "no shooter ball: it keeps waiting";
    MakeBall(4, true);
    MakeBall(8, false);
    Frames(90);
    EXPECT_TRUE(matched.empty()) << "no ball of the shooter's value";
    Ball* four = MakeBall(4, false);
    // 61 frames cover a full one-second interval plus one frame, so a check falls inside them
    // wherever the last one was.
    Frames(61);  // checked once a second
    EXPECT_EQ(matched, (std::vector<Ball*>{four}));
    EXPECT_EQ(analytics->sent, (Notes{"ev_tut_start step=0"}));
    EXPECT_TRUE(t->fisrtLaunchOfStep1);

    // Once passed, a second Step_1 passes at once, match or not.
    world->Destroy(&four->gameObject());
    Frames(1);
    t->Step_1();
    // No frame runs after the call, so the pass happens inside Step_1 itself, and with the ball
    // gone it reports null.
    EXPECT_EQ(matched.size(), 2u);
    EXPECT_EQ(matched.back(), nullptr);
    EXPECT_EQ(analytics->sent.size(), 2u);
}

// The reported number is two less than the one in the method's name: Step_3 sends 1, Step_4 sends
// 2 and Step_5 sends 3.
TEST_F(CustomTutorialTest, TheStepsMoveTheHandAndThePanelAndReportEachStep) {
    auto* end = world->CreateObject("End Hole")->AddComponent<Hole>();
    end->IsEndPoint = true;
    // A second hole without the end flag, so the pointer has to pick its target by IsEndPoint.
    world->CreateObject("Start Hole")->AddComponent<Hole>();
    Frames(1);
    t->LaunchFrame();
    t->Step_3();
    EXPECT_FALSE(pointer->activeSelf());
    // The panel now stretches over its whole parent instead of hanging on the bottom centre.
    EXPECT_EQ(panel->anchorMin, (engine::Vector2{0, 0}));
    EXPECT_EQ(panel->anchorMax, (engine::Vector2{1, 1}));
    EXPECT_EQ(panel->anchoredPosition, (engine::Vector2{0, 0}));
    t->Step_4();
    EXPECT_TRUE(pointer->activeSelf());
    EXPECT_EQ(pointer->GetComponent<TutorialPointer>()->LinkPoint.field.Get(), &end->gameObject());
    t->Step_5();
    EXPECT_FALSE(pointer->activeSelf());
    EXPECT_EQ(analytics->sent,
              (Notes{"ev_tut_start step=1", "ev_tut_start step=2", "ev_tut_start step=3"}));

    // Finished (every frame launched): the steps still move things but report nothing.
    for (int i = 0; i < 3; ++i) {
        t->RemoveFrame();
        t->LaunchFrame();
    }
    ASSERT_TRUE(t->IsFinished());
    analytics->sent.clear();
    t->Step_3();
    t->Step_4();
    EXPECT_TRUE(analytics->sent.empty());
}

// With no hole in the world Step_4 finds no target, and the earlier link must survive instead of
// being cleared.
TEST_F(CustomTutorialTest, WithoutAnEndHoleTheHandIsNotRelinked) {
    auto* follow = pointer->GetComponent<TutorialPointer>();
    engine::GameObject* elsewhere = world->CreateObject("Elsewhere");
    follow->Link(TutorialTarget::Field(elsewhere, 1));
    t->LaunchFrame();
    t->Step_4();
    EXPECT_EQ(follow->LinkPoint.field.Get(), elsewhere);
}

}  // namespace
}  // namespace game::testing_tutorial
