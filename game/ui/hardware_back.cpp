/*
 * Gives each press of the back key one effect. LateUpdate goes through the cases in order of
 * priority and returns at the first that applies, so closing a window never also leaves the screen
 * under it.
 */
#include "game/ui/hardware_back.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/level/play_holds.h"
#include "game/ui/window.h"

namespace game {

namespace {

bool IsActive(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}

bool IsActive(const Window* w) {
    return w && w->gameObject().activeInHierarchy();
}

}  // namespace

void HardwareBack::LateUpdate() {
    engine::World& world = gameObject().world();
    if (!world.input().backPressedThisFrame()) return;

    // A press during a hold is dropped, not kept for when the hold ends.
    for (const std::string& hold : ignoreWhileHeld) {
        if (PlayHolds::IsHeld(hold)) return;
    }
    for (auto it = closeOnBack.rbegin(); it != closeOnBack.rend(); ++it) {
        Window* window = it->Get();
        if (window && window->IsOpen()) {
            window->Close();
            return;
        }
    }

    for (const auto& o : reloadSceneForObjects) {
        if (!IsActive(o.Get())) continue;
        if (world.HasScene(kGameScene)) {
            world.LoadScene(kGameScene);
        } else {
            engine::Log::Error("HardwareBack: no scene \"Game\" to load");
        }
        // The press is used up even when the scene is missing, so no window opens on top of the
        // error.
        return;
    }
    if (IsActive(exitWindow.Get())) {
        Exit();
        return;
    }
    // Reached only when the exit window is not showing, as a second press there quits.
    Window* toOpen = IsActive(gameScreen.Get()) ? settingsWindow.Get() : exitWindow.Get();
    if (toOpen) toOpen->Open();
}

void HardwareBack::Exit() {
    engine::World::Current().Quit();
}

}  // namespace game
