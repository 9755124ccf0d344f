/*
 * Makes a button clickable appearTime plus 0.3 seconds after Start, 1.8 seconds with the default,
 * whether or not there is a canvas group to fade. Both branches share one callback and one choice
 * of clock, so they differ only in what is seen.
 */
#include "game/level/no_thanks.h"

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 0.3f;
}

void NoThanks::Start() {
    // Held weakly, so a callback that outlives the component finds null and does nothing.
    engine::WeakRef<NoThanks> self(this);
    auto done = [self] {
        if (NoThanks* n = self.Get()) n->MakeClickable();
    };
    if (engine::CanvasGroup* g = group.Get()) {
        engine::UiTweens::DoFade(*g, 1, kFadeSeconds)
            .SetDelay(appearTime)
            .SetUpdate(realTime)
            .SetLink(*this)
            .OnComplete(done);
    } else {
        // Nothing to fade: the button still waits as long as the fade would have taken.
        engine::Tweens::DelayedCall(appearTime + kFadeSeconds, done)
            .SetUpdate(realTime)
            .SetLink(*this);
    }
}

void NoThanks::MakeClickable() {
    if (engine::Button* b = btn.Get()) b->interactable = true;
}

}  // namespace game
