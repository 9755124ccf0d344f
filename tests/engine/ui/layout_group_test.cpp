/*
 * Builds small trees of rects under the fixture's canvas and compares where layout groups, size
 * fitters and wrapped text put them with numbers worked out by hand. Each test sets its properties
 * and runs Frame() for a first layout. Later changes are followed by canvas->UpdateLayout(), which
 * refreshes the rects without stepping the world; positions read before that call would still be
 * the old ones.
 */
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/vertical_layout_group.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

struct LayoutTest : UiFixture {
    // A preferredHeight of zero or less adds no LayoutElement, so the child has just its 50 x 100
    // rect and a test can attach an element of its own.
    RectTransform* AddChild(Transform& parent, const std::string& name, float preferredHeight) {
        RectTransform* rt = Rect(name, {}, {50, 100}, &parent);
        if (preferredHeight > 0) {
            rt->gameObject().AddComponent<LayoutElement>()->preferredHeight = preferredHeight;
        }
        return rt;
    }
    // Corners 0 and 2 are opposite, lower left and upper right on an unrotated rect, so these two
    // fix the whole span.
    static void ExpectSpan(const RectTransform& rt, Vector2 lo, Vector2 hi) {
        Vector2 c[4];
        rt.GetCanvasCorners(c);
        EXPECT_NEAR(c[0].x, lo.x, 0.01f) << rt.gameObject().name;
        EXPECT_NEAR(c[0].y, lo.y, 0.01f) << rt.gameObject().name;
        EXPECT_NEAR(c[2].x, hi.x, 0.01f) << rt.gameObject().name;
        EXPECT_NEAR(c[2].y, hi.y, 0.01f) << rt.gameObject().name;
    }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    RectTransform* list = Rect("List", {}, {400, 1000});  // (340, 460) to (740, 1460)
    auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 20, 20};
    group->spacing = 5;
    group->childForceExpandHeight = false;
    RectTransform* a = AddChild(list->transform(), "A", 100);
    RectTransform* b = AddChild(list->transform(), "B", 150);
    RectTransform* hidden = AddChild(list->transform(), "Hidden", 500);
    // An inactive child takes neither room nor spacing: C's top is B's bottom, 1185, less a single
    // gap of 5.
    hidden->gameObject().SetActive(false);
    RectTransform* c = AddChild(list->transform(), "C", 50);
    Frame();
    ExpectSpan(*a, {350, 1340}, {730, 1440});
    ExpectSpan(*b, {350, 1185}, {730, 1335});
    ExpectSpan(*c, {350, 1130}, {730, 1180});
    EXPECT_FLOAT_EQ(group->PreferredSize(RectAxis::Vertical), 20 + 100 + 5 + 150 + 5 + 50 + 20);
    // No child sets a minimum, which leaves the padding and the two gaps between three active
    // children.
    EXPECT_FLOAT_EQ(group->MinSize(RectAxis::Vertical), 20 + 5 + 5 + 20);

    // Centred: the block of children moves to the middle of the spare room.
    group->childAlignment = TextAnchor::MiddleCenter;
    canvas->UpdateLayout();
    // The top padding plus half of the spare 650 is 345, so A's top drops from 1440 to 1115.
    float top = 1460 - (20 + (1000 - 350) * 0.5f);
    ExpectSpan(*a, {350, top - 100}, {730, top});

    // A fitter shrinks the group to its children.
    list->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(list->Size().y, 350);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareRoomAndKeepsUncontrolledSizes) {
    RectTransform* row = Rect("Row", {}, {1000, 300});  // (40, 810) to (1040, 1110)
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->spacing = 20;
    // Each child keeps its own height of 100, centred in the row: 810 + 100 = 910 up to 1010.
    group->childControlHeight = false;
    group->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* a = AddChild(row->transform(), "A", 0);
    RectTransform* b = AddChild(row->transform(), "B", 0);
    RectTransform* c = AddChild(row->transform(), "C", 0);
    auto* wide = b->gameObject().AddComponent<LayoutElement>();
    wide->flexibleWidth = 2;
    Frame();
    // Flexible shares: 1, 2, 1 of the 960 left after spacing.
    ExpectSpan(*a, {40, 910}, {280, 1010});
    ExpectSpan(*b, {300, 910}, {780, 1010});
    ExpectSpan(*c, {800, 910}, {1040, 1010});

    // A child that ignores layout keeps its own place.
    wide->ignoreLayout = true;
    b->anchoredPosition = {1, 2};
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(b->anchoredPosition.x, 1);
    // With B out of the layout one gap is left between two equal children: (1000 - 20) / 2 = 490.
    EXPECT_NEAR(a->Size().x, 490, 0.01f);
}

TEST_F(LayoutTest, TextWrapsToItsWidthAndGivesItsHeightToTheGroup) {
    RectTransform* list = Rect("List", {}, {300, 1000});
    auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    list->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* label = Rect("Label", {}, {100, 100}, &list->transform());
    auto* text = label->gameObject().AddComponent<UIText>();
    text->fontSize = 40;
    text->text = "one two three four five six seven";
    Frame();
    // Read after the frame, since the height depends on the wrap width and the group has only now
    // widened the label from 100 to 300.
    float line = text->PreferredSize(RectAxis::Vertical);
    EXPECT_GT(line, 2 * 40) << "several lines at 300 units wide";
    EXPECT_FLOAT_EQ(label->Size().y, line);
    EXPECT_FLOAT_EQ(list->Size().y, line);
    EXPECT_FLOAT_EQ(label->Size().x, 300);
}

}  // namespace
}  // namespace engine::testing_ui
