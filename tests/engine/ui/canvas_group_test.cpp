/*
 * Checks how groups change what lies beneath them: the first test reads the alpha that reaches the
 * drawn quad, the second taps a button through a cover. Both keep changing group settings on the
 * same objects, so each expectation rests on the steps before it.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

using CanvasGroupTest = UiFixture;

TEST_F(CanvasGroupTest, NestedGroupsMultiplyTheirAlpha) {
    RectTransform* outer = Rect("Outer", {}, {600, 600});
    auto* a = outer->gameObject().AddComponent<CanvasGroup>();
    a->alpha = 0.5f;
    RectTransform* inner = Rect("Inner", {}, {400, 400}, &outer->transform());
    auto* b = inner->gameObject().AddComponent<CanvasGroup>();
    b->alpha = 0.5f;
    Image* image = AddImage("Image", {}, {100, 100}, &inner->transform());
    image->sprite = Sprite("square");
    image->color = Color(1, 1, 1, 0.8f);

    // Gives -1 when no quad was recorded, so a picture left out of drawing can be told from one
    // drawn with alpha 0.
    auto alphaDrawn = [&] {
        RecordingContext ctx = Draw();
        return ctx.quads.empty() ? -1.0f : ctx.quads[0].color.a;
    };
    // The picture's own 0.8 is multiplied by both groups: 0.8 × 0.5 × 0.5 = 0.2. Without the outer
    // group it is 0.8 × 0.5 = 0.4.
    EXPECT_NEAR(alphaDrawn(), 0.2f, 1e-5f);
    b->ignoreParentGroups = true;
    EXPECT_NEAR(alphaDrawn(), 0.4f, 1e-5f);
    b->ignoreParentGroups = false;
    a->SetEnabled(false);
    EXPECT_NEAR(alphaDrawn(), 0.4f, 1e-5f) << "a disabled group has no effect";
    a->SetEnabled(true);
    a->alpha = 0;
    EXPECT_LT(alphaDrawn(), 0) << "nothing drawn at zero alpha";
}

TEST_F(CanvasGroupTest, BlocksRaycastsAndInteractableGovernTheSubtree) {
    int clicks = 0;
    Button* button = AddButton("Play", {}, {300, 150}, &clicks);
    RectTransform* cover = Rect("Cover", {}, {800, 800});
    cover->gameObject().AddComponent<Image>()->color = Color::Clear();
    auto* coverGroup = cover->gameObject().AddComponent<CanvasGroup>();
    EventSystem& events = EventSystem::Get(world);
    Vector2 centre = ToScreen({540, 960});

    // An invisible cover still takes the pointer...
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events.Raycast(centre).gameObject, &cover->gameObject());
    // ...until its group lets the pointer through.
    coverGroup->blocksRaycasts = false;
    Tap(centre);
    EXPECT_EQ(clicks, 1);

    // A group that is not interactable keeps the button from reacting, yet takes the pointer.
    auto* buttonGroup = button->gameObject().AddComponent<CanvasGroup>();
    // The cover still lets the pointer through at this point, so the tap reaches the button and
    // its own group is what stops the click.
    buttonGroup->interactable = false;
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events.IsPointerOverUI());
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->CurrentState(), Button::State::Disabled);
}

}  // namespace
}  // namespace engine::testing_ui
