// The paged scroll of the skins grid: page by page with the arrows or a swipe, every page told
// to its acceptors, and the arrows fading at the ends.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/economy/interface_tools.h"
#include "game/ui/widgets/paged_scroll.h"

namespace game {
namespace {

// Drives a paged scroll through its arrow calls, jumps and swipes, and checks the page it settles
// on and what it tells others. Build makes a view with the wanted number of empty pages and
// registers two acceptors, this recorder and the real arrows, so both hear the same page changes.
// A move takes several frames, so tests step the world before they check the position or start
// another move. The recorder's count stays at -1 until a page count arrives.
class PageRecorder : public engine::Component, public IPageAcceptor {
public:
    std::vector<std::int32_t> pages;
    std::int32_t count = -1;
    void SetPage(std::int32_t page) override { pages.push_back(page); }
    void SetPageCount(std::int32_t n) override { count = n; }
};

struct PagedScrollTest : ::testing::Test {
    engine::World world;
    StepScroll* step = nullptr;
    engine::ScrollRect* scroll = nullptr;
    PageRecorder* heard = nullptr;
    ArrowsScroll* arrows = nullptr;
    engine::Image* left = nullptr;
    engine::Image* right = nullptr;

    // Pages and acceptors are all in place before EndBuild, so the first frame already reports the
    // page count and page 0 to both acceptors.
    void Build(int pages) {
        world.BeginBuild();
        engine::GameObject* view = world.CreateObject("Pages");
        view->AddComponent<engine::RectTransform>();
        scroll = view->AddComponent<engine::ScrollRect>();
        engine::GameObject* content = world.CreateObject("Content", &view->transform());
        scroll->content.Reset(content->AddComponent<engine::RectTransform>());
        for (int i = 0; i < pages; ++i)
            world.CreateObject("Page", &content->transform())
                ->AddComponent<engine::RectTransform>();
        step = view->AddComponent<StepScroll>();
        heard = world.CreateObject("Heard")->AddComponent<PageRecorder>();
        engine::GameObject* arrowsObj = world.CreateObject("Arrows");
        arrows = arrowsObj->AddComponent<ArrowsScroll>();
        left = world.CreateObject("Left", &arrowsObj->transform())->AddComponent<engine::Image>();
        right = world.CreateObject("Right", &arrowsObj->transform())->AddComponent<engine::Image>();
        arrows->left.Reset(left);
        arrows->right.Reset(right);
        step->pageAcceptors = {InterfaceTools::Slot<IPageAcceptor>(heard),
                               InterfaceTools::Slot<IPageAcceptor>(arrows)};
        world.EndBuild();
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60.0f);
    }
    // A whole drag in one call: begin, a single move by dx, end. The press position stays put, so
    // dx is the full distance, and a negative value means a finger going left.
    void Swipe(float dx) {
        engine::PointerEventData data;
        data.pressPosition = {270, 500};
        data.position = data.pressPosition;
        step->OnBeginDrag(data);
        data.position.x += dx;
        step->OnDrag(data);
        step->OnEndDrag(data);
    }
};

// The position is the page divided by the last page's index: with three pages, 1 / 2 = 0.5 and 2 /
// 2 = 1.
TEST_F(PagedScrollTest, ThreePagesStepToAHalfAndToTheEnd) {
    Build(3);
    EXPECT_FALSE(scroll->horizontal) << "the pages move only by whole steps";
    EXPECT_FALSE(scroll->vertical);
    EXPECT_EQ(heard->count, 3);
    EXPECT_EQ(heard->pages, (std::vector<std::int32_t>{0}));
    step->Right();
    EXPECT_TRUE(step->isMoving);
    // Had this call been queued or obeyed, the recorded pages below would hold an extra step.
    step->Right();  // ignored while the first move runs
    Frames(30);
    EXPECT_FALSE(step->isMoving);
    EXPECT_FLOAT_EQ(step->normilizedPosition, 0.5f);
    step->Right();
    Frames(30);
    EXPECT_FLOAT_EQ(step->normilizedPosition, 1.0f);
    step->Right();  // beyond the end: the page stays, and is told again
    Frames(30);
    EXPECT_EQ(heard->pages, (std::vector<std::int32_t>{0, 1, 2, 2}));
    EXPECT_EQ(step->currentPage, 2);
}

// A step that cannot go further still reports, so page 0 appears twice. SetPage differs from the
// arrows in that it takes effect without any frame passing.
TEST_F(PagedScrollTest, LeftOnTheFirstPageStaysAndStillTellsIt) {
    Build(2);
    step->Left();
    Frames(30);
    EXPECT_EQ(step->currentPage, 0);
    EXPECT_EQ(heard->pages, (std::vector<std::int32_t>{0, 0}));
    step->SetPage(5);  // no such page: ignored
    EXPECT_EQ(step->currentPage, 0);
    step->SetPage(1);
    EXPECT_EQ(step->currentPage, 1);
    EXPECT_FLOAT_EQ(step->normilizedPosition, 1.0f) << "a jump, without a move";
    EXPECT_FALSE(step->isMoving);
}

TEST_F(PagedScrollTest, ASwipeTurnsOnePageOnlyPastFivePercentOfTheWidth) {
    Build(3);
    float limit = 0.05f * static_cast<float>(engine::Screen::width());
    // Two pixels either side of the threshold: on a screen 540 px wide the limit is 27, so these
    // swipes are 25 and 29 px long.
    Swipe(-(limit - 2));
    EXPECT_EQ(step->currentPage, 0) << "too short";
    Swipe(-(limit + 2));
    EXPECT_EQ(step->currentPage, 1) << "a drag to the left brings the next page";
    // The page number changes as soon as the drag ends, but the move is still running. It has to
    // finish before the next swipe, since a step during a move is ignored.
    Frames(30);
    Swipe(limit + 40);
    EXPECT_EQ(step->currentPage, 0);
    Frames(30);
    step->SetEnabled(false);
    Swipe(-(limit + 40));
    EXPECT_EQ(step->currentPage, 0) << "a disabled scroll ignores swipes";
}

// The only page is both first and last. The right arrow fades as on any last page, yet the left
// one stays, unlike on the first of several pages.
TEST_F(PagedScrollTest, OnePageIgnoresEverythingAndKeepsTheLeftArrowOnly) {
    Build(1);
    step->Right();
    Swipe(-200);
    EXPECT_FALSE(step->isMoving);
    EXPECT_EQ(step->currentPage, 0);
    // Fades run over time, so the alphas are read after 40 frames, about two thirds of a second.
    Frames(40);
    EXPECT_FLOAT_EQ(left->color.a, 1);
    EXPECT_FLOAT_EQ(right->color.a, 0);
    EXPECT_FALSE(right->raycastTarget) << "a faded arrow takes no taps";
}

// Page 0 hides the left arrow, page 1 shows both and page 2 hides the right one.
TEST_F(PagedScrollTest, ArrowsFadeAtTheEnds) {
    Build(3);
    Frames(40);
    EXPECT_FLOAT_EQ(left->color.a, 0);
    EXPECT_FLOAT_EQ(right->color.a, 1);
    step->Right();
    Frames(40);
    EXPECT_FLOAT_EQ(left->color.a, 1);
    EXPECT_FLOAT_EQ(right->color.a, 1);
    // A jump informs the arrows just as a step does, so they fade without a move having run.
    step->SetPage(2);
    Frames(40);
    EXPECT_FLOAT_EQ(right->color.a, 0);
    EXPECT_TRUE(left->raycastTarget);
}

}  // namespace
}  // namespace game
