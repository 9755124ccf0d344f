/*
 * Checks that a RectMask2D cuts pictures, drops text that lies outside it and limits pointer hits,
 * all against one mask. Draw() records what reaches the draw context, and the raycasts then ask
 * the event system about the same picture.
 */
#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_text.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

using RectMask2DTest = UiFixture;

TEST_F(RectMask2DTest, ClipsPicturesTextAndThePointerToTheMask) {
    RectTransform* mask = Rect("Viewport", {}, {400, 400});  // (340, 760) to (740, 1160)
    mask->gameObject().AddComponent<RectMask2D>();
    Image* half = AddImage("Half", {200, 0}, {400, 100}, &mask->transform());  // x 540..940
    half->sprite = Sprite("square");
    // Its centre is at y 1260, so it spans 1210 to 1310, wholly past the mask's edge at 1160.
    auto* below = Rect("Below", {0, 300}, {400, 100}, &mask->transform())
                      ->gameObject()
                      .AddComponent<UIText>();
    below->text = "hidden";
    auto* inside =
        Rect("Inside", {0, 0}, {400, 100}, &mask->transform())->gameObject().AddComponent<UIText>();
    inside->text = "shown";

    RecordingContext ctx = Draw();
    ASSERT_EQ(ctx.strips.size(), 1u) << "the cut picture is a part of it";
    float lo = 1e9f, hi = -1e9f, uHi = 0;
    // The strip's extent is gathered from its vertices: 200 of the picture's 400 units survive, so
    // u must stop at 0.5 instead of squeezing the whole picture into the cut.
    for (const StripVertex& v : ctx.strips[0].vertices) {
        float x = RecordingContext::ToCanvas(v.position).x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        uHi = std::max(uHi, v.u);
    }
    EXPECT_NEAR(lo, 540, 0.01f);
    EXPECT_NEAR(hi, 740, 0.01f);
    EXPECT_NEAR(uHi, 0.5f, 1e-4f) << "the left half of the picture";
    ASSERT_EQ(ctx.texts.size(), 1u);
    EXPECT_EQ(ctx.texts[0].text, "shown");

    EventSystem& events = EventSystem::Get(world);
    EXPECT_EQ(events.Raycast(ToScreen({700, 960})).gameObject, &half->gameObject());
    EXPECT_FALSE(events.Raycast(ToScreen({900, 960}))) << "outside the mask the pointer misses";
    mask->gameObject().GetComponent<RectMask2D>()->SetEnabled(false);
    // The same point hits once the mask is disabled, which shows that the mask alone caused the
    // miss.
    EXPECT_EQ(events.Raycast(ToScreen({900, 960})).gameObject, &half->gameObject());
}

}  // namespace
}  // namespace engine::testing_ui
