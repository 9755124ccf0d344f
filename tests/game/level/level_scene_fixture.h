#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/input/input.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/level/game_manager.h"
#include "game/level/play_holds.h"
#include "game/ui/start_window.h"
#include "scenes/game_scene.h"
#include "scenes/scene_registry.h"

namespace game {

/// The real level scene at phone size, stepped frame by frame, with taps and the back key
/// given as a player gives them.
class LevelSceneFixture : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::MemoryPreferencesStore store;
    bool firstInstall = false;  // set in a derived constructor to meet the privacy dialog
    std::unique_ptr<engine::Container> container;
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        // A returning player: the privacy dialog was answered on an earlier day.
        if (!firstInstall) {
            engine::Prefs::SetInt("Privacy.IsApplied", 1);
            engine::Prefs::SetInt("FirstEnterSaveKey", 1);
        }
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
        engine::Screen::SetSize(540, 960);
        Launch();
    }
    void TearDown() override {
        world.reset();
        container.reset();
        PlayHolds::ReleaseAll();
        StartWindow::QuickLaunch = false;
        engine::Prefs::SetStore(nullptr);
    }

    /// A fresh process: the splash, then the start screen.
    void Launch() {
        world.reset();
        container.reset();
        PlayHolds::ReleaseAll();
        StartWindow::QuickLaunch = false;
        container = std::make_unique<engine::Container>();
        scenes::BindServices(*container);
        world = std::make_unique<engine::World>();
        world->SetContainer(container.get());
        scenes::RegisterScenes(*world, {});
        world->LoadScene(scenes::kGameScene);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world->Step(kFrame);
    }
    /// Frames until the splash has gone.
    void PastSplash() {
        for (int i = 0; i < 600 && PlayHolds::IsHeld("Splash"); ++i)
            Frames(1);
        ASSERT_FALSE(PlayHolds::IsHeld("Splash"));
    }
    /// Taps the centre of a UI object as the player would; false when a tap cannot reach it
    /// (not on screen, or covered).
    bool Tap(const std::string& name) {
        engine::EventSystem* events = engine::EventSystem::Find(*world);
        engine::GameObject* target = events ? events->FindUiObject(name) : nullptr;
        auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) return false;
        if (auto* button = target->GetComponent<engine::Button>()) {
            std::vector<engine::Button*> tappable = events->ClickableButtons();
            if (std::find(tappable.begin(), tappable.end(), button) == tappable.end()) return false;
        }
        engine::Vector2 at = rect->ScreenCenter();
        world->input().PointerDown(at);
        world->input().PointerUp(at);
        Frames(1);
        return true;
    }
    void Back() {
        world->input().BackKey();
        Frames(1);
    }
    /// From launch into play on the first level.
    void IntoPlay() {
        PastSplash();
        ASSERT_TRUE(Tap("Play Button"));
        for (int i = 0; i < 300 && GameManager::IsGameStopped; ++i)
            Frames(1);
        ASSERT_FALSE(GameManager::IsGameStopped) << Holds();
    }
    template <class T>
    T* Find() {
        return world->FindObjectOfType<T>();
    }
    bool Shown(const std::string& name) {
        engine::GameObject* o = world->Find(name);
        return o && o->activeInHierarchy();
    }
    static std::string Holds() {
        std::string out;
        for (const std::string& h : PlayHolds::Names())
            out += "[" + h + "]";
        return out;
    }
};

}  // namespace game
