/*
 * Checks how giving a ball a boost value brings up the explanation of that boost, and when it
 * stops doing so. The tutorial answers a new value by firing onAppear with the ball and a text
 * key, and its Hide stores a flag that silences that kind. The first fixture records those
 * launches. The second also connects onAppear to the window, which fills itself in at once, lifts
 * the ball's sorting order and opens after a second if the ball still carries a boost.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/economy/interface_tools.h"
#include "game/economy/prefs_keys.h"
#include "game/tutorial/boosts_tutorial.h"
#include "game/tutorial/boosts_tutorial_adapter.h"
#include "game/tutorial/boosts_tutorial_visual.h"
#include "game/tutorial/tutorial_sorting_group.h"

#include "tests/game/tutorial/tutorial_fixture.h"

namespace game::testing_tutorial {
namespace {

using Notes = std::vector<std::string>;

// Builds the tutorial and its adapter on one object, with the tutorial as the adapter's handler.
// Launches are noted as keys, so a test can check their order as well as their number.
class BoostsTutorialTest : public TutorialFixture {
protected:
    BoostsTutorial* tutorial = nullptr;
    Notes appeared;  // "<key>" per launch

    void SetUp() override {
        TutorialFixture::SetUp();
        // The base fixture leaves the language at "ru", while this text exists in English alone,
        // so the language is switched too.
        Localizator::LoadFromText(R"({"en": {"Tutorial.Boost.-2": "Slows the chain"}})",
                                  "locales/tutorial.json");
        Localizator::activeLanguage = "en";
        engine::GameObject* o = world->CreateObject("Boosts Tutorial");
        tutorial = o->AddComponent<BoostsTutorial>();
        tutorial->onAppear.AddListener(
            [this](BoostsExtraParameters*, std::string key) { appeared.push_back(key); });
        auto* adapter = o->AddComponent<BoostsTutorialAdapter>();
        adapter->handlers.push_back(InterfaceTools::Slot<IAppearBallHandler>(tutorial));
        adapter->handlers.emplace_back(adapter);  // a slot without the interface is dropped
        // One frame lets the new components start before a test makes a ball.
        Frames(1);
    }

    /// A ball with a body and an icon under its visual, as the level's balls are.
    BoostsExtraParameters* MakeBall(bool enqueued = false) {
        engine::GameObject* root = world->CreateObject("Ball");
        engine::GameObject* visual = world->CreateObject("Visual", &root->transform());
        auto* body = world->CreateObject("Body", &visual->transform())
                         ->AddComponent<engine::SpriteRenderer>();
        // The sprite name and the order 5 are what the window tests look for: "ball" as the
        // background, and 5 as the order to return to.
        body->sprite = engine::Sprite("ball");
        body->sortingOrder = 5;
        auto* icon = world->CreateObject("Icon", &visual->transform())
                         ->AddComponent<engine::SpriteRenderer>();
        // One above the body, so the test can tell that a lifted icon takes its body's order and
        // doesn't keep its own offset.
        icon->sortingOrder = 6;
        auto* params = root->AddComponent<BoostsExtraParameters>();
        // Pictures by boost value; -2 gives "ring", which the window is expected to show.
        params->boostVisuals = {{-2, engine::Sprite("ring")},
                                {0, engine::Sprite("square")},
                                {-1, engine::Sprite("circle")},
                                {1, engine::Sprite("ring")}};
        params->ballVisual.Reset(body);
        params->icon.Reset(icon);
        // Set here, before the caller gives the ball a value, because a queued ball must already
        // be marked when the value arrives.
        params->isEnqued = enqueued;
        return params;
    }
};

// Launching a kind doesn't mark it as seen; the tutorial's Hide does, by storing 1 under the text
// key plus "Apply".
TEST_F(BoostsTutorialTest, EachBoostKindLaunchesUntilItsExplanationIsPutAway) {
    MakeBall()->SetBallValue(8);       // an ordinary ball never does
    MakeBall(true)->SetBallValue(-2);  // nor one waiting in a queue
    EXPECT_TRUE(appeared.empty());

    // Two balls of a new kind before it is put away: both launch it.
    MakeBall()->SetBallValue(-2);
    MakeBall()->SetBallValue(-2);
    EXPECT_EQ(appeared, (Notes{"Tutorial.Boost.-2", "Tutorial.Boost.-2"}));
    // Hide takes the kind to flag from this value, so it has to follow the latest launch.
    EXPECT_EQ(tutorial->currentBoostValue, -2);
    tutorial->Hide();
    EXPECT_EQ(store.GetInt("Tutorial.Boost.-2Apply", 0), 1) << "the minus sign stays in the key";
    appeared.clear();
    MakeBall()->SetBallValue(-2);
    EXPECT_TRUE(appeared.empty()) << "put away once: never again";

    // Every other kind is its own; a flag other than 1 does not count.
    store.SetInt("Tutorial.Boost.0Apply", 2);
    // The flag for 0 was stored as 2 above, so kind 0 must still launch along with the two
    // unflagged kinds.
    for (int kind : {0, -1, 1}) {
        MakeBall()->SetBallValue(kind);
    }
    EXPECT_EQ(appeared, (Notes{"Tutorial.Boost.0", "Tutorial.Boost.-1", "Tutorial.Boost.1"}));
    // Three launches but one Hide: the value is now 1, so that kind is flagged while -1, launched
    // before it, stays at 0 and could come up again.
    tutorial->Hide();
    EXPECT_EQ(store.GetInt("Tutorial.Boost.1Apply", 0), 1) << "the kind launched last";
    EXPECT_EQ(store.GetInt("Tutorial.Boost.-1Apply", 0), 0);
}

// Adds the window with its two images and its text, and counts how often it opens and closes.
class BoostsTutorialVisualTest : public BoostsTutorialTest {
protected:
    BoostsTutorialVisual* visual = nullptr;
    engine::Image* background = nullptr;
    engine::Image* icon = nullptr;
    engine::UIText* description = nullptr;
    int opened = 0;
    int closed = 0;

    void SetUp() override {
        BoostsTutorialTest::SetUp();
        engine::GameObject* o = world->CreateObject("Visual");
        visual = o->AddComponent<BoostsTutorialVisual>();
        background = world->CreateObject("Background")->AddComponent<engine::Image>();
        icon = world->CreateObject("Icon")->AddComponent<engine::Image>();
        description = world->CreateObject("Description")->AddComponent<engine::UIText>();
        visual->background.Reset(background);
        visual->boostIcon.Reset(icon);
        visual->boostDescription.Reset(description);
        visual->onOpen.AddListener([this] { ++opened; });
        visual->onClose.AddListener([this] { ++closed; });
        // Connected next to the recording listener of the base fixture, so a launch reaches both.
        tutorial->onAppear.Connect(visual, &BoostsTutorialVisual::Appear);
    }
};

// The delay is counted in frames of 1/60 s: 1 + 1 + 58 makes 60, the full second, and the window
// is still closed after the first two.
TEST_F(BoostsTutorialVisualTest, TheBallIsDrawnOverTheFrameAndTheWindowOpensASecondLater) {
    BoostsExtraParameters* ball = MakeBall();
    ball->SetBallValue(-2);
    engine::SpriteRenderer* body = ball->GetBallVisual();
    // No frame has run yet: the pictures and the text are filled in during SetBallValue itself.
    EXPECT_EQ(background->sprite.name, "ball");
    EXPECT_EQ(icon->sprite.name, "ring");
    EXPECT_EQ(description->text, "Slows the chain");
    Frames(1);
    // The lift is 200 above the ball's own order: 5 + 200 = 205.
    EXPECT_EQ(body->sortingOrder, 205);
    EXPECT_EQ(ball->GetBallIcon()->sortingOrder, 205) << "the icon keeps to its body";
    body->sortingOrder = 3;  // the chain re-orders its balls meanwhile
    Frames(1);
    // The lift is applied again to the new order, 3 + 200 = 203, so a change made while the ball
    // is lifted isn't lost.
    EXPECT_EQ(body->sortingOrder, 203);
    EXPECT_EQ(opened, 0);
    Frames(58);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(visual->IsOpen());

    visual->Hide();
    Frames(1);
    EXPECT_EQ(closed, 1);
    // What comes back is the order set last, 3, and not the 5 the ball had when the window took
    // it.
    EXPECT_EQ(body->sortingOrder, 3) << "its own order back";
    EXPECT_EQ(ball->GetBallIcon()->sortingOrder, 3);
}

// The ball is looked at again when the second is over, so a change during the wait cancels the
// opening.
TEST_F(BoostsTutorialVisualTest, ABallGoneOrMergedBeforeTheSecondIsNotExplained) {
    BoostsExtraParameters* merged = MakeBall();
    merged->SetBallValue(-2);
    merged->SetBallValue(16);  // merged into an ordinary ball
    // Ten frames more than the 60 the window needs, so a late opening would be seen as well.
    Frames(70);
    EXPECT_EQ(opened, 0);
    // A cancelled explanation must also give the lift back, or the merged ball would stay drawn
    // over the others.
    EXPECT_EQ(merged->GetBallVisual()->sortingOrder, 5);

    BoostsExtraParameters* gone = MakeBall();
    gone->SetBallValue(-2);
    // Destroyed with the wait still running; the window must cope with a ball that no longer
    // exists.
    world->Destroy(&gone->gameObject());
    Frames(70);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(store.GetInt("Tutorial.Boost.-2Apply", 0), 0) << "it comes up with the next one";
}

}  // namespace
}  // namespace game::testing_tutorial
