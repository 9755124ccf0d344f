/*
 * Drives a ScrollRect with pointer input and through its normalized setters, and checks where the
 * content ends up. Content 2000 high in a viewport of 800 leaves 1200 units of travel; anchored y
 * runs from 0 at the top to 1200 at the bottom, while the normalized position runs from 1 to 0.
 * SetUp() starts with clamped movement and no inertia so that drags give exact positions, and
 * tests switch these on as needed.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

struct ScrollTest : UiFixture {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        // A 600 x 800 viewport in the middle (screen y 280..680), content 2000 high.
        Image* view = AddImage("Scroll", {}, {600, 800});
        view->gameObject().AddComponent<RectMask2D>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        content = Rect("Content", {}, {0, 2000}, &view->transform());
        // Anchors and pivot sit on the viewport's top edge, so an anchored y of 0 shows the top
        // and larger values scroll down.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        Frame();
    }
    // Leaves the pointer down, so the caller must call Release(). Each Move() runs a frame, and
    // the last step lands exactly on toY. The first move always goes 10 px up, even for a downward
    // drag: Drag(400, 1100) then covers 710 px from 390.
    void Drag(float fromY, float toY, int steps = 1) {
        Press({270, fromY});
        Move({272, fromY - 10});  // past the threshold
        for (int i = 1; i <= steps; ++i) {
            Move({280, fromY - 10 + (toY - fromY + 10) * static_cast<float>(i) / steps});
        }
    }
};

TEST_F(ScrollTest, DragMovesTheContentAndClampsAtItsEnds) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";
    Drag(600, 500);
    // The drag counts from where it began (10 px in): 90 px = 180 canvas units.
    EXPECT_NEAR(content->anchoredPosition.y, 180, 0.01f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0) << "horizontal dragging is off";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 180.0f / 1200, 1e-4f);
    Move({280, -400});
    EXPECT_NEAR(content->anchoredPosition.y, 1200, 0.01f) << "the bottom stops at the bottom";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    Release({280, -400});
    Drag(400, 1100);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.01f) << "and the top at the top";
    Release({280, 1100});

    scroll->SetVerticalNormalizedPosition(0.25f);
    // (1 - 0.25) of the 1200 units of travel.
    EXPECT_NEAR(content->anchoredPosition.y, 900, 0.01f);
}

TEST_F(ScrollTest, InertiaGlidesAfterReleaseAndElasticSpringsBack) {
    scroll->inertia = true;
    // Four steps spread 190 px over four frames, so the pointer is still moving upwards at
    // release.
    Drag(650, 450, 4);
    Release({280, 450});
    float atRelease = content->anchoredPosition.y;
    EXPECT_GT(scroll->velocity().y, 0);
    Frame(10);
    float later = content->anchoredPosition.y;
    EXPECT_GT(later, atRelease + 10) << "keeps moving";
    Frame(300);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0) << "and comes to rest";

    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->SetVerticalNormalizedPosition(1);
    Frame();
    Drag(400, 700);
    float pulled = content->anchoredPosition.y;
    EXPECT_LT(pulled, 0) << "pulled past the top";
    // The drag covers 310 px, or 620 canvas units, from the top; stopping short of 580 shows that
    // the content lagged behind the pointer.
    EXPECT_GT(pulled, -580) << "with resistance";
    Release({280, 700});
    Frame(60);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1) << "springs back";
}

TEST_F(ScrollTest, HorizontalPagesByNormalizedPositionWithDraggingOff) {
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    // Travel is now 1800 - 600 = 1200 sideways, so half of it is one page, 600, and the content
    // moves left into negative x.
    content->sizeDelta = {1800, 0};  // three 600-wide pages
    scroll->horizontal = false;
    scroll->vertical = false;
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition.x, -600, 0.01f);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition.x, -1200, 0.01f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4f);
    // With both axes off the drag must leave the page alone, though the setters above still moved
    // it.
    Drag(500, 400);
    Release({280, 400});
    EXPECT_NEAR(content->anchoredPosition.x, -1200, 0.01f) << "no dragging on either axis";
}

}  // namespace
}  // namespace engine::testing_ui
