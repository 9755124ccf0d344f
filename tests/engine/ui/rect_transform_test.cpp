/*
 * Checks how anchors, pivot, offsets, scale and rotation turn into corners in canvas, screen and
 * world space, and that the setters invert that path. Canvas space is 1080 x 1920 with y up, while
 * screen space is 540 x 960 with y down, so a canvas point (x, y) lands at (x / 2, 960 - y / 2).
 * The corners are read straight after the fields are set, with no frame in between.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

using RectTransformTest = UiFixture;

void ExpectNear(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Vector2 wantMin, wantMax;  // canvas units, y up
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectOnTheCanvas) {
    // A rect's size is the span between its anchors plus sizeDelta. For the stretched case that is
    // 1080 - 40 = 1040 by 1920 - 40 = 1880, centred, hence 20 to 1060 and 20 to 1900. For the
    // top-right case the pivot lands at (1080 - 10, 1920 - 20) and the rect extends left and down
    // from it.
    const PlacementCase cases[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {200, 100},
         {440, 910},
         {640, 1010}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {970, 1850},
         {1070, 1900}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -40},
         {20, 20},
         {1060, 1900}},
        {"horizontal band",
         {0, .5f},
         {1, .5f},
         {.5f, .5f},
         {0, 50},
         {0, 100},
         {0, 960},
         {1080, 1060}},
        {"pivot at the top left",
         {.5f, .5f},
         {.5f, .5f},
         {0, 1},
         {0, 0},
         {100, 100},
         {540, 860},
         {640, 960}},
    };
    for (const PlacementCase& c : cases) {
        RectTransform* rt = Rect(c.name, c.position, c.size);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        Vector2 corners[4];
        rt->GetCanvasCorners(corners);
        ExpectNear(corners[0], c.wantMin, c.name);
        ExpectNear(corners[2], c.wantMax, c.name);
        ExpectNear(rt->Size(), c.wantMax - c.wantMin, c.name);
    }
}

TEST_F(RectTransformTest, ChildrenNestInsideTheirParentsScaledAndRotatedRect) {
    RectTransform* parent = Rect("Parent", {100, 100}, {400, 400});
    parent->anchorMin = parent->anchorMax = parent->pivot = {0, 0};
    RectTransform* child = Rect("Child", {}, {-20, -20}, &parent->transform());
    child->Stretch();
    // Set after Stretch(), so the margin holds whatever size Stretch() leaves: 400 - 20 = 380,
    // centred in 100 to 500, gives 110 to 490.
    child->sizeDelta = {-20, -20};
    Vector2 c[4];
    child->GetCanvasCorners(c);
    ExpectNear(c[0], {110, 110}, "inside the parent");
    ExpectNear(c[2], {490, 490}, "inside the parent");

    // The parent's scale grows it about its pivot, children included.
    parent->transform().localScale = {2, 2, 1};
    child->GetCanvasCorners(c);
    // The pivot at (100, 100) stays put and distances from it double: 110 becomes 120 and 490
    // becomes 880.
    ExpectNear(c[0], {120, 120}, "scaled parent");
    ExpectNear(c[2], {880, 880}, "scaled parent");
    EXPECT_NEAR(child->Size().x, 380, 0.01f) << "size stays in own units";

    // A quarter turn about the centre pivot swaps the extents.
    RectTransform* turned = Rect("Turned", {}, {200, 100});
    // Degrees, counter-clockwise: the corner offset (-100, -50) from the centre (540, 960) turns
    // into (50, -100), which is (590, 860). Corner indices travel with the rect, so corner 0 is no
    // longer the lower left one.
    turned->transform().localRotation = 90;
    turned->GetCanvasCorners(c);
    ExpectNear(c[0], {590, 860}, "bottom-left corner turned to the bottom right");
    ExpectNear(c[2], {490, 1060}, "top-right corner turned to the top left");
}

TEST_F(RectTransformTest, ScreenAndWorldCornersAndPointTests) {
    RectTransform* rt = Rect("Box", {10, 20}, {100, 50});
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    Vector2 s[4];
    rt->GetScreenCorners(s);
    ExpectNear(s[0], {5, 950}, "bottom left in screen pixels");
    ExpectNear(s[2], {55, 925}, "top right in screen pixels");
    EXPECT_TRUE(rt->ContainsScreenPoint({30, 940}));
    // Screen x 60 is canvas x 120, past the right edge at 110.
    EXPECT_FALSE(rt->ContainsScreenPoint({60, 940}));
    Vector2 local;
    ASSERT_TRUE(rt->ScreenToLocalPoint({30, 940}, local));
    // The screen point is canvas (60, 40), and the pivot is at (10, 20).
    ExpectNear(local, {50, 20}, "relative to the pivot");

    // No camera: the default view, 60 pixels per unit around the screen centre.
    Vector2 w[4];
    rt->GetWorldCorners(w);
    ExpectNear(w[0], {(5 - 270) / 60.0f, (480 - 950) / 60.0f}, "world");
}

TEST_F(RectTransformTest, CanvasPositionAndSizeSettersRoundTrip) {
    RectTransform* parent = Rect("Parent", {-100, 50}, {300, 300});
    parent->transform().localScale = {2, 2, 1};
    parent->transform().localRotation = 30;
    RectTransform* rt = Rect("Moved", {7, 9}, {40, 40}, &parent->transform());
    // The target is in canvas space, so the setter has to undo the parent's offset, rotation and
    // scale to find the anchored position.
    rt->SetCanvasPosition({300, 1500});
    ExpectNear(rt->CanvasPosition(), {300, 1500}, "pivot lands where asked");

    RectTransform* band = Rect("Band", {}, {0, 0});
    band->anchorMin = {0.25f, 0};
    band->anchorMax = {0.75f, 1};
    // The anchors already span 540 of the width, so sizeDelta must make up just the other 160; on
    // the vertical axis it must take 1820 off the 1920.
    band->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 700);
    band->SetSizeWithCurrentAnchors(RectAxis::Vertical, 100);
    ExpectNear(band->Size(), {700, 100}, "size with stretched anchors");
    EXPECT_EQ(band->canvas(), canvas);
}

}  // namespace
}  // namespace engine::testing_ui
