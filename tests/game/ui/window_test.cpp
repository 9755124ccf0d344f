/*
 * Checks that modal windows and the pause component stop play while they are up. Opening a window
 * takes a play hold under the name of its object and sets the time scale to 0; closing or
 * destroying it gives the hold back, and time runs again once no hold is left. Without a listener
 * for the start of opening or closing, the end event follows at once, otherwise finishing is left
 * to that listener.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/level/game_manager.h"
#include "game/level/play_holds.h"
#include "game/ui/pause.h"
#include "game/ui/window.h"

namespace game {
namespace {

class HookedWindow : public Window {
public:
    // Static because the creation hook runs inside AddComponent, before a test has a pointer
    // through which it could set a member. It must be set before the component is added and
    // cleared afterwards, as it points into the fixture.
    static std::vector<std::string>* sink;

protected:
    void OnCreate() override { sink->push_back("create"); }
    void OnDestroyWindow() override { sink->push_back("destroy"); }
};
std::vector<std::string>* HookedWindow::sink = nullptr;

// The holds are global and no teardown releases them, so a test has to close or destroy what it
// opened, or the next one starts with play stopped.
struct ModalWindowTest : ::testing::Test {
    engine::World world;
    std::vector<std::string> lines;

    Window* MakeWindow(const std::string& name) {
        auto* obj = world.CreateObject(name);
        auto* w = obj->AddComponent<Window>();
        w->background = obj->AddComponent<engine::CanvasGroup>();
        w->main = obj->AddComponent<engine::RectTransform>();
        return w;
    }
    void Record(Window* w, const std::string& tag) {
        w->onOpenEnd.AddListener([this, tag] { lines.push_back(tag + ":opened"); });
        w->onCloseEnd.AddListener([this, tag] { lines.push_back(tag + ":closed"); });
    }
};

TEST_F(ModalWindowTest, WithoutAnimationListenersOpensAndClosesAtOnceAndDrivesTimeScale) {
    auto* w = MakeWindow("w");
    Record(w, "w");
    w->Open();
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_EQ(lines, (std::vector<std::string>{"w:opened"}));
    w->Close();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(lines, (std::vector<std::string>{"w:opened", "w:closed"}));
}

TEST_F(ModalWindowTest, AnimationListenerGetsPartsAndEndIsLeftToIt) {
    auto* w = MakeWindow("w");
    Record(w, "w");
    engine::CanvasGroup* gotGroup = nullptr;
    engine::RectTransform* gotMain = nullptr;
    Window* gotWindow = nullptr;
    w->onOpenStart.AddListener([&](engine::CanvasGroup* g, engine::RectTransform* m, Window* win) {
        gotGroup = g;
        gotMain = m;
        gotWindow = win;
    });
    int closeStarts = 0;
    // This listener only counts and never finishes the closing, which is why no closed line
    // appears below.
    w->onCloseStart.AddListener(
        [&](engine::CanvasGroup*, engine::RectTransform*, Window*) { ++closeStarts; });
    w->Open();
    EXPECT_EQ(gotGroup, w->background.Get());
    EXPECT_EQ(gotMain, w->main.Get());
    EXPECT_EQ(gotWindow, w);
    EXPECT_TRUE(lines.empty()) << "the animation finishes the opening";
    w->Close();
    EXPECT_EQ(closeStarts, 1);
    EXPECT_TRUE(lines.empty());
    // Time is given back when the closing starts and does not wait for its animation to end.
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

// Play is stopped by named holds and not by a single flag: with a and b open, closing b leaves the
// hold of a, and only closing a sets the time scale back to 1.
TEST_F(ModalWindowTest, ClosingOneOfTwoOpenWindowsRestoresGameTime) {
    auto* a = MakeWindow("a");
    auto* b = MakeWindow("b");
    a->Open();
    b->Open();
    EXPECT_EQ(world.time().timeScale, 0.0f);
    b->Close();
    EXPECT_EQ(world.time().timeScale, 0.0f) << "a is still open";
    EXPECT_TRUE(GameManager::IsGameStopped);
    EXPECT_EQ(PlayHolds::Names(), (std::vector<std::string>{"a"}));
    b->Close();  // closing twice gives back nothing more
    EXPECT_TRUE(GameManager::IsGameStopped);
    a->Close();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(GameManager::IsGameStopped);
    // A frame has to pass before deltaTime can show that time is running again.
    world.Step(1.0f / 60);
    EXPECT_GT(world.time().deltaTime, 0.0f);
}

TEST_F(ModalWindowTest, AWindowDestroyedOpenGivesItsHoldBack) {
    auto* w = MakeWindow("w");
    w->Open();
    EXPECT_TRUE(GameManager::IsGameStopped);
    world.Destroy(&w->gameObject());
    // The step lets the destruction be carried out before the hold is checked. Nobody calls Close
    // here, so the window must release its hold as it goes.
    world.Step(1.0f / 60);
    EXPECT_FALSE(GameManager::IsGameStopped);
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(ModalWindowTest, ClosingStopsTakingTapsAtOnce) {
    auto* w = MakeWindow("w");
    // Even an empty listener keeps the window from finishing at once, which leaves it in the
    // middle of closing for the checks below.
    w->onCloseStart.AddListener([](engine::CanvasGroup*, engine::RectTransform*, Window*) {});
    w->Open();
    EXPECT_TRUE(w->background.Get()->blocksRaycasts);
    w->Close();  // the closing animation is still to run
    EXPECT_FALSE(w->background.Get()->blocksRaycasts);
    EXPECT_FALSE(GameManager::IsGameStopped) << "the first tap after Continue plays";
}

TEST_F(ModalWindowTest, CreationAndDestructionHooksRunOnce) {
    HookedWindow::sink = &lines;
    auto* obj = world.CreateObject("w");
    obj->AddComponent<HookedWindow>();
    EXPECT_EQ(lines, (std::vector<std::string>{"create"}));
    world.Destroy(obj);
    world.Step(1.0f / 60);
    EXPECT_EQ(lines, (std::vector<std::string>{"create", "destroy"}));
    HookedWindow::sink = nullptr;
}

// The hold follows whether the component is enabled: adding it stops play, switching the object
// off releases it and switching it on takes it again. Destroying it while enabled must release it
// too, or play would stay stopped with nothing left to end it.
TEST_F(ModalWindowTest, PauseStopsPlayWhileEnabled) {
    auto* obj = world.CreateObject("Menu");
    obj->AddComponent<Pause>();
    EXPECT_TRUE(GameManager::IsGameStopped);
    obj->SetActive(false);
    EXPECT_FALSE(GameManager::IsGameStopped);
    obj->SetActive(true);
    EXPECT_TRUE(GameManager::IsGameStopped);
    world.Destroy(obj);
    world.Step(1.0f / 60);
    EXPECT_FALSE(GameManager::IsGameStopped);
}

}  // namespace
}  // namespace game
