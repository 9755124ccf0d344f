/*
 * Drives HardwareBack inside an engine World: a test queues the back key, steps one frame, then
 * reads the result from the windows' objects, the time scale, the active scene or the quit flag.
 * SetUp wires two windows, a game screen and a screen that forces a reload, and the tests then
 * switch objects on to choose which branch the key takes. An active reloading screen wins over
 * quitting, a visible exit window turns the key into a quit, and the game screen selects settings
 * instead of exit. PlayHolds and GameManager are reached through static calls and fields, not
 * through the fixture's world.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/level/game_manager.h"
#include "game/level/play_holds.h"
#include "game/ui/hardware_back.h"
#include "game/ui/window.h"

namespace game {
namespace {

// A scene with a start screen, a game screen, an exit window and a settings window; the
// windows show their object when opened, as the scene wiring does.
struct HardwareBackTest : ::testing::Test {
    engine::World world;
    HardwareBack* back = nullptr;
    Window* exitWindow = nullptr;
    Window* settingsWindow = nullptr;
    engine::GameObject* gameScreen = nullptr;
    engine::GameObject* skins = nullptr;
    int gameLoads = 0;

    // The object is hidden last, so a window counts as not shown until its opening has ended and
    // the listener has activated it.
    Window* MakeWindow(const char* name) {
        auto* o = world.CreateObject(name);
        auto* w = o->AddComponent<Window>();
        w->onOpenEnd.AddListener([o] { o->SetActive(true); });
        o->SetActive(false);
        return w;
    }
    void SetUp() override {
        world.RegisterScene(HardwareBack::kGameScene, [this](engine::World&) { ++gameLoads; });
        exitWindow = MakeWindow("Exit");
        settingsWindow = MakeWindow("Settings");
        gameScreen = world.CreateObject("GameScreen");
        gameScreen->SetActive(false);
        skins = world.CreateObject("Skins");
        skins->SetActive(false);
        back = world.CreateObject("Back")->AddComponent<HardwareBack>();
        back->exitWindow = exitWindow;
        back->settingsWindow = settingsWindow;
        back->gameScreen = gameScreen;
        // The empty reference comes first on purpose: the scan has to pass over it and still reach
        // skins.
        back->reloadSceneForObjects = {engine::WeakRef<engine::GameObject>(), skins};
        world.Step(1.0f / 60);
    }
    // The key goes in before the step, because the component reacts to it during the step.
    void PressBack() {
        world.input().BackKey();
        world.Step(1.0f / 60);
    }
    bool Shown(Window* w) const { return w->gameObject().activeSelf(); }
};

TEST_F(HardwareBackTest, OnTheStartScreenOpensTheExitWindowAndASecondPressQuits) {
    world.Step(1.0f / 60);
    EXPECT_FALSE(Shown(exitWindow)) << "nothing happens without the key";
    PressBack();
    EXPECT_TRUE(Shown(exitWindow));
    EXPECT_FALSE(Shown(settingsWindow));
    // Opening the exit window freezes time; the next press must still be handled at a time scale
    // of 0.
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_FALSE(world.QuitRequested());
    PressBack();
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(HardwareBackTest, DuringPlayOpensTheSettingsWindow) {
    gameScreen->SetActive(true);
    PressBack();
    EXPECT_TRUE(Shown(settingsWindow));
    EXPECT_FALSE(Shown(exitWindow));
    EXPECT_FALSE(world.QuitRequested());
}

TEST_F(HardwareBackTest, AnActiveReloadingScreenLoadsTheGameSceneFirst) {
    skins->SetActive(true);
    exitWindow->gameObject().SetActive(true);  // would quit otherwise
    PressBack();
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(world.ActiveSceneName(), "Game");
    EXPECT_FALSE(world.QuitRequested());
}

TEST_F(HardwareBackTest, MissingWindowsAndSceneDoNotCrash) {
    engine::World bare;
    auto* b = bare.CreateObject("Back")->AddComponent<HardwareBack>();
    auto* screen = bare.CreateObject("Skins");
    b->reloadSceneForObjects = {screen};
    bare.input().BackKey();
    bare.Step(1.0f / 60);  // no "Game" scene registered: logged, nothing loads
    EXPECT_EQ(bare.ActiveSceneName(), "");
    // With the reloading screen off, the press falls through to the window choice, where both
    // windows are unset.
    screen->SetActive(false);
    bare.input().BackKey();
    bare.Step(1.0f / 60);  // no windows to open
    EXPECT_FALSE(bare.QuitRequested());
    b->Exit();
    EXPECT_TRUE(bare.QuitRequested());
}

TEST_F(HardwareBackTest, WaitsWhileAHoldItMustNotCutShortIsHeldThenClosesTheSettingsWindow) {
    back->ignoreWhileHeld = {"Splash"};
    back->closeOnBack = {settingsWindow};
    // The hold is static state, so it must be released before the test ends. The check in between
    // is an EXPECT, which lets the test run on to Release even when it fails.
    PlayHolds::Hold("Splash");
    PressBack();
    EXPECT_FALSE(Shown(exitWindow)) << "nothing opens under the splash";
    PlayHolds::Release("Splash");

    gameScreen->SetActive(true);
    PressBack();
    EXPECT_TRUE(settingsWindow->IsOpen());
    PressBack();  // back on the settings window resumes
    EXPECT_FALSE(settingsWindow->IsOpen());
    // Resuming has two parts, the static stop flag and the world's time scale, and both must be
    // back to normal.
    EXPECT_FALSE(GameManager::IsGameStopped);
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

}  // namespace
}  // namespace game
