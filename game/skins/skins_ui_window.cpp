/*
 * Flips the open flag first, so a repeated Open or Close returns early and play is held and
 * released once per opening. The rest of each transition runs in a callback handed to the start
 * event's listener, which may call it much later, so the callback reaches the window through a
 * weak reference.
 */
#include "game/skins/skins_ui_window.h"

#include "engine/core/game_object.h"
#include "game/level/play_holds.h"

namespace game::SkinsUI {

void Window::Open() {
    if (isOpen_) return;
    isOpen_ = true;
    PlayHolds::Hold(gameObject().name);
    gameObject().SetActive(true);
    engine::WeakRef<Window> self(this);
    Done done = [self] {
        if (Window* w = self.Get()) w->onOpenEnd.Raise();
    };
    // With no listener nothing would call done, and onOpenEnd would not be raised.
    if (onOpenStart.ListenerCount() > 0) {
        onOpenStart.Raise(main.Get(), background.Get(), done);
    } else {
        done();
    }
}

void Window::Close() {
    if (!isOpen_) return;
    isOpen_ = false;
    PlayHolds::Release(gameObject().name);
    engine::WeakRef<Window> self(this);
    Done done = [self] {
        Window* w = self.Get();
        if (!w) return;
        w->onCloseEnd.Raise();
        // Opened again while it was closing: it stays.
        if (!w->isOpen_) w->gameObject().SetActive(false);
    };
    if (onCloseStart.ListenerCount() > 0) {
        onCloseStart.Raise(main.Get(), background.Get(), done);
    } else {
        done();
    }
}

void Window::OnDestroy() {
    if (isOpen_) PlayHolds::Release(gameObject().name);
    isOpen_ = false;
}

}  // namespace game::SkinsUI
