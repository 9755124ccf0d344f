#include "game/ui/window.h"

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

void SetTimeScale(float value) {
    if (auto* world = engine::World::CurrentOrNull()) world->time().timeScale = value;
}

}  // namespace

void Window::Open() {
    SetTimeScale(0);
    if (onOpenStart.ListenerCount() > 0) {
        onOpenStart.Invoke(background.Get(), main.Get(), this);
    } else {
        onOpenEnd.Invoke();
    }
}

void Window::Close() {
    SetTimeScale(1);
    if (onCloseStart.ListenerCount() > 0) {
        onCloseStart.Invoke(background.Get(), main.Get(), this);
    } else {
        onCloseEnd.Invoke();
    }
}

void Window::Awake() {
    OnCreate();
}

void Window::OnDestroy() {
    OnDestroyWindow();
}

}  // namespace game
