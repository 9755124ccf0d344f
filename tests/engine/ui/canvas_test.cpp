#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

using CanvasTest = UiFixture;

TEST_F(CanvasTest, ScalesTheReferenceResolutionToTheScreen) {
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas->Size().x, 1080);
    EXPECT_FLOAT_EQ(canvas->Size().y, 1920);
    EXPECT_FLOAT_EQ(canvas->CanvasToScreen({1080, 0}).x, 540);
    EXPECT_FLOAT_EQ(canvas->CanvasToScreen({1080, 0}).y, 960);
    EXPECT_FLOAT_EQ(canvas->ScreenToCanvas({0, 0}).y, 1920);

    // A wider screen keeps the matched height; matching width keeps 1080 across instead.
    Screen::SetSize(600, 960);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas->Size().x, 1200);
    canvas->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(canvas->Size().x, 1080);
    EXPECT_NEAR(canvas->Size().y, 1728, 0.01f);
    // Halfway blends the two ratios geometrically.
    canvas->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(0.5f * 600.0f / 1080), 1e-5f);
    Screen::SetSize(540, 960);
}

TEST_F(CanvasTest, DrawsAboveTheWorldInHierarchyOrderAndCreatesAnEventSystem) {
    auto* world_sprite = world.CreateObject("Ball")->AddComponent<SpriteRenderer>();
    world_sprite->sprite = Sprite("ball");
    world_sprite->sortingOrder = 500;
    EXPECT_EQ(canvas->sortingOrder, Canvas::kSortingBase);

    Image* back = AddImage("Back", {}, {400, 400});
    back->sprite = Sprite("square");
    Image* front = AddImage("Front", {}, {100, 100});
    front->sprite = Sprite("circle");
    Image* child = AddImage("Child", {}, {50, 50}, &back->transform());
    child->sprite = Sprite("ring");
    // Creation order says Back, Front, Child; the hierarchy says Back, its Child, then Front.
    RecordingContext ctx = Draw();
    EXPECT_EQ(ctx.order, (std::vector<std::string>{"ball", "square", "ring", "circle"}));

    // Re-parenting to the end of the sibling list brings Back and its child to the front.
    back->transform().SetParent(nullptr);
    back->transform().SetParent(&canvas->transform(), false);
    ctx = Draw();
    EXPECT_EQ(ctx.order, (std::vector<std::string>{"ball", "circle", "square", "ring"}));

    // A second canvas with a higher order draws over the first.
    auto* top = world.CreateObject("Top")->AddComponent<Canvas>();
    top->SetOrder(1);
    auto* o = world.CreateObject("Over", &top->transform());
    o->AddComponent<RectTransform>();
    o->AddComponent<Image>(Sprite("glow"));
    canvas->SetOrder(2);
    ctx = Draw();
    EXPECT_EQ(ctx.order.back(), "ring");
    EXPECT_EQ(ctx.order[1], "glow");

    EXPECT_NE(world.Find("EventSystem"), nullptr);
    EXPECT_EQ(&EventSystem::Get(world), world.Find("EventSystem")->GetComponent<EventSystem>());
}

TEST_F(CanvasTest, InactiveObjectsAndNestedCanvasesDrawOnlyThroughTheirOwnCanvas) {
    Image* hidden = AddImage("Hidden", {}, {100, 100});
    hidden->sprite = Sprite("square");
    hidden->gameObject().SetActive(false);
    RectTransform* holder = Rect("Holder", {0, 0}, {500, 500});
    auto* nested = holder->gameObject().AddComponent<Canvas>();
    nested->SetOrder(-1);
    Image* inner = AddImage("Inner", {0, 0}, {100, 100}, &holder->transform());
    inner->sprite = Sprite("ring");
    Image* outer = AddImage("Outer", {}, {100, 100});
    outer->sprite = Sprite("circle");

    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), canvas);
    RecordingContext ctx = Draw();
    // The nested canvas draws once, at its own (lower) order, placed inside its parent.
    EXPECT_EQ(ctx.order, (std::vector<std::string>{"ring", "circle"}));
    Vector2 bl = RecordingContext::ToCanvas(ctx.quads[0].corners[0]);
    EXPECT_NEAR(bl.x, 490, 0.01f);
    EXPECT_NEAR(bl.y, 910, 0.01f);
}

}  // namespace
}  // namespace engine::testing_ui
