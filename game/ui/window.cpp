#include "game/ui/window.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace game {

void Window::Open() {
    gameObject().world().time().timeScale = 0;
    if (onOpenStart.ListenerCount() > 0) {
        onOpenStart.Invoke(background.Get(), main.Get(), this);
    } else {
        onOpenEnd.Invoke();
    }
}

void Window::Close() {
    gameObject().world().time().timeScale = 1;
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
