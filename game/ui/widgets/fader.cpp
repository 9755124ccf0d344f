/*
 * Shows and hides a panel through its group's opacity, either over `duration` or at once. Each
 * method ends the group's running tweens before it touches the opacity. Blocking of raycasts
 * changes at the start of a transition, not at its end, so a panel on its way out already lets
 * taps through. Fade leaves both blocking and the active state alone.
 */
#include "game/ui/widgets/fader.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void Fader::Hide() {
    engine::CanvasGroup* g = group.Get();
    if (!g) return;
    engine::Tweens::KillTweensOf(*g);
    g->blocksRaycasts = false;
    // Switched off once faded: switching off at once would cut the fade short.
    engine::WeakRef<Fader> self(this);
    // The weak reference covers a panel destroyed during the fade. `withoutDeactivating` is read
    // when the fade ends, not when it starts.
    engine::UiTweens::DoFade(*g, 0, duration).SetUpdate(true).OnComplete([self] {
        Fader* f = self.Get();
        if (f && !f->withoutDeactivating) f->gameObject().SetActive(false);
    });
}

void Fader::HideImmediate() {
    engine::CanvasGroup* g = group.Get();
    if (g) {
        engine::Tweens::KillTweensOf(*g);
        g->alpha = 0;
        g->blocksRaycasts = false;
    }
    if (!withoutDeactivating) gameObject().SetActive(false);
}

void Fader::Appear() {
    engine::CanvasGroup* g = group.Get();
    if (!withoutDeactivating) gameObject().SetActive(true);
    if (!g) return;
    // A hide may still be running; left alive, its completion would switch the panel off while it
    // appears.
    engine::Tweens::KillTweensOf(*g);
    g->blocksRaycasts = true;
    engine::UiTweens::DoFade(*g, 1, duration).SetUpdate(true);
}

void Fader::AppearImmediate() {
    if (!withoutDeactivating) gameObject().SetActive(true);
    if (engine::CanvasGroup* g = group.Get()) {
        engine::Tweens::KillTweensOf(*g);
        g->alpha = 1;
        g->blocksRaycasts = true;
    }
}

void Fader::Fade(bool hide) {
    if (engine::CanvasGroup* g = group.Get()) {
        engine::Tweens::KillTweensOf(*g);
        engine::UiTweens::DoFade(*g, hide ? 0 : 1, duration).SetUpdate(true);
    }
}

}  // namespace game
