#include "game/ui/window.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/level/play_holds.h"

namespace game {

namespace {

// The group that decides whether the window takes taps: one on the window's own object, else
// its dimming layer.
engine::CanvasGroup* TapGroup(Window& window) {
    if (auto* own = window.gameObject().GetComponent<engine::CanvasGroup>()) return own;
    return window.background.Get();
}

}  // namespace

const std::string& Window::HoldName() const {
    return gameObject().name;
}

void Window::Open() {
    isOpen_ = true;
    PlayHolds::Hold(HoldName());
    if (engine::CanvasGroup* group = TapGroup(*this)) group->blocksRaycasts = true;
    if (onOpenStart.ListenerCount() > 0) {
        onOpenStart.Raise(background.Get(), main.Get(), this);
    } else {
        onOpenEnd.Raise();
    }
}

void Window::Close() {
    isOpen_ = false;
    PlayHolds::Release(HoldName());
    // The closing animation is only a picture: taps go through it to the game.
    if (engine::CanvasGroup* group = TapGroup(*this)) group->blocksRaycasts = false;
    if (onCloseStart.ListenerCount() > 0) {
        onCloseStart.Raise(background.Get(), main.Get(), this);
    } else {
        onCloseEnd.Raise();
    }
}

void Window::Awake() {
    OnCreate();
}

void Window::OnDestroy() {
    if (isOpen_) {
        isOpen_ = false;
        PlayHolds::Release(HoldName());
    }
    OnDestroyWindow();
}

}  // namespace game
