/*
 * Drives three widgets that recolour UI elements from an on or off state: one follows a watched
 * button frame by frame, the other two are switched by calls to SetIsEnabled. Each test makes its
 * elements with the fixture's Add, ties them to the widget through weak references, calls Run and
 * then compares colours, pictures or flags. The wiring is done before Run, since what the tests
 * check afterwards rests on it.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/widgets/button_state.h"
#include "game/ui/widgets/button_state_color.h"
#include "game/ui/widgets/ui_module/button_state.h"

#include "tests/game/economy/economy_fixture.h"

namespace game {
namespace {

constexpr engine::Color kGreen = engine::Color::Hex(0x38c978);
constexpr engine::Color kGrey = engine::Color::Hex(0x59607a);
constexpr engine::Color kWhite = engine::Color::White();
constexpr engine::Color kDim = engine::Color::Hex(0xc9cde0);

struct ButtonStateTest : EconomyFixture {};

// The look follows whether the watched button can be pressed, and is written only when that
// changes: a colour set meanwhile (a flash) is left alone.
TEST_F(ButtonStateTest, TheLookFollowsTheButtonAndIsWrittenOnlyOnAChange) {
    auto* back = Add<engine::Image>("Back");
    auto* icon = Add<engine::Image>("Icon");
    auto* text = Add<engine::UIText>("Text");
    auto* button = back->gameObject().AddComponent<engine::Button>();
    auto* state = Add<ButtonState>("State");
    state->button = {engine::WeakRef<engine::Image>(back), engine::WeakRef<engine::Image>(icon),
                     engine::WeakRef<engine::UIText>(text)};
    // The first colour of each pair goes to the back image, the second to both the icon and the
    // text.
    state->on = {kGreen, kWhite};
    state->off = {kGrey, kDim};
    state->watched.Reset(button);
    Run();
    EXPECT_EQ(back->color, kGreen);
    EXPECT_EQ(text->color, kWhite);

    button->interactable = false;
    Frames(1);
    EXPECT_EQ(back->color, kGrey);
    EXPECT_EQ(icon->color, kDim);
    EXPECT_EQ(text->color, kDim);
    // The flag is true while the off look is shown and goes back to false with the on look.
    EXPECT_TRUE(state->isSwitched);

    back->color = engine::Color::Hex(0xff0000);
    Frames(2);
    EXPECT_EQ(back->color, engine::Color::Hex(0xff0000));

    button->interactable = true;
    Frames(1);
    EXPECT_EQ(back->color, kGreen);
    EXPECT_FALSE(state->isSwitched);
}

TEST_F(ButtonStateTest, PackageStatesColourOnlyTheStatesOfTheNewValue) {
    auto* onImage = Add<engine::Image>("On");
    auto* offImage = Add<engine::Image>("Off");
    auto* state = Add<ui_module::ButtonState>("State");
    state->states = {{true, engine::WeakRef<engine::Image>(onImage), kGreen},
                     {false, engine::WeakRef<engine::Image>(offImage), kGrey}};
    Run();
    EXPECT_TRUE(state->IsEnabled());
    // Only entries whose flag equals the new value are applied, so this paints offImage grey.
    // onImage is still white afterwards, which also shows that Run painted nothing although the
    // widget starts enabled.
    state->SetIsEnabled(false);
    EXPECT_FALSE(state->IsEnabled());
    EXPECT_EQ(offImage->color, kGrey);
    EXPECT_EQ(onImage->color, kWhite);
    state->SetIsEnabled(true);
    EXPECT_EQ(onImage->color, kGreen);
}

TEST_F(ButtonStateTest, ColourStatesAlsoColourTheTextAndSwapThePicture) {
    auto* image = Add<engine::Image>("Image");
    auto* text = Add<engine::UIText>("Text");
    image->sprite = engine::Sprite("rounded");
    auto* state = Add<ButtonStateColor>("State");
    state->states = {
        {true, engine::WeakRef<engine::Image>(image), engine::WeakRef<engine::UIText>(text), kGreen,
         engine::Sprite("circle")},
        {false, engine::WeakRef<engine::Image>(image), {}, kGrey, engine::Sprite()},
    };
    Run();
    // Going to false first leaves the text white and the picture as it was, so the switch back to
    // true is what must turn the text green and bring in the circle.
    state->SetIsEnabled(false);
    EXPECT_EQ(image->color, kGrey);
    EXPECT_EQ(image->sprite, engine::Sprite("rounded")) << "no picture given: it stays";
    EXPECT_EQ(text->color, kWhite) << "no text in that state";
    state->SetIsEnabled(true);
    EXPECT_EQ(image->color, kGreen);
    EXPECT_EQ(text->color, kGreen);
    EXPECT_EQ(image->sprite, engine::Sprite("circle"));
}

}  // namespace
}  // namespace game
