#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

using ButtonTest = UiFixture;

struct Gesture {
    const char* name;
    std::vector<Vector2> path;  // press at the first point, move through, release at the last
    int clicks;
};

TEST_F(ButtonTest, ClicksOnlyWhenPressAndReleaseAreBothOnIt) {
    int clicks = 0;
    AddButton("Play", {}, {300, 150}, &clicks);  // screen (195..345, 442.5..517.5)
    const Vector2 in{270, 480}, in2{300, 500}, out{270, 700};
    const Gesture gestures[] = {
        {"down and up inside", {in, in2}, 1}, {"released outside", {in, out}, 0},
        {"pressed outside", {out, in}, 0},    {"left and came back", {in, out, in2}, 1},
        {"tap in one frame", {in}, 1},
    };
    for (const Gesture& g : gestures) {
        clicks = 0;
        if (g.path.size() == 1) {
            world.input().PointerDown(g.path[0]);
            world.input().PointerUp(g.path[0]);
            Frame();
        } else {
            Press(g.path.front());
            for (std::size_t i = 1; i + 1 < g.path.size(); ++i)
                Move(g.path[i]);
            Release(g.path.back());
        }
        Frame();
        EXPECT_EQ(clicks, g.clicks) << g.name;
    }
}

TEST_F(ButtonTest, NotInteractableOrCoveredButtonsDoNotClick) {
    int clicks = 0;
    Button* button = AddButton("Play", {}, {300, 150}, &clicks);
    EventSystem& events = EventSystem::Get(world);
    button->interactable = false;
    Tap({270, 480});
    EXPECT_FALSE(events.Click(button->gameObject()));
    EXPECT_EQ(clicks, 0);

    button->interactable = true;
    EXPECT_TRUE(events.Click(button->gameObject())) << "the bot's press";
    EXPECT_EQ(clicks, 1);
    AddImage("Blocker", {}, {1080, 1920});
    Tap({270, 480});
    EXPECT_EQ(clicks, 1) << "a later sibling on top takes the pointer";
    button->gameObject().SetActive(false);
    EXPECT_FALSE(events.Click(button->gameObject()));
}

TEST_F(ButtonTest, TintFollowsTheState) {
    Button* button = AddButton("Play", {}, {300, 150}, nullptr);
    button->colors.fadeDuration = 0;
    auto* graphic = button->gameObject().GetComponent<Image>();
    Frame();
    EXPECT_EQ(graphic->transitionTint(), button->colors.normalColor);
    // A finger has no hover: passing over the button without touching changes nothing.
    Move({270, 480});
    EXPECT_EQ(button->CurrentState(), Button::State::Normal);
    Press({270, 480});
    Frame();
    EXPECT_EQ(graphic->transitionTint(), button->colors.pressedColor);
    // Sliding off while held shows it released, though it still owns the press.
    Move({270, 800});
    Frame();
    EXPECT_EQ(graphic->transitionTint(), button->colors.normalColor);
    Move({270, 480});
    EXPECT_EQ(button->CurrentState(), Button::State::Pressed) << "back on it, still held";
    Move({270, 800});
    Release({270, 800});
    EXPECT_EQ(button->CurrentState(), Button::State::Normal);
    // A gesture that went down elsewhere on the UI lights the button up as it slides over.
    AddImage("Panel", {0, -600}, {1080, 300});
    Press({270, 800});
    Move({270, 480});
    EXPECT_EQ(button->CurrentState(), Button::State::Highlighted);
    Frame();
    EXPECT_EQ(graphic->transitionTint(), button->colors.highlightedColor);
    Release({270, 480});
    EXPECT_EQ(button->CurrentState(), Button::State::Normal) << "a lifted finger is over nothing";
    button->interactable = false;
    Frame();
    EXPECT_EQ(graphic->transitionTint(), button->colors.disabledColor);

    // With a fade the tint eases over real time, also while the game is paused.
    button->interactable = true;
    button->colors.fadeDuration = 0.1f;
    world.time().timeScale = 0;
    Frame();
    Color halfway = graphic->transitionTint();
    EXPECT_GT(halfway.a, button->colors.disabledColor.a);
    EXPECT_LT(halfway.a, 1);
    Frame(10);
    EXPECT_EQ(graphic->transitionTint(), button->colors.normalColor);
}

}  // namespace
}  // namespace engine::testing_ui
