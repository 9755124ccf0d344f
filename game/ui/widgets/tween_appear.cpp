/*
 * Fades a canvas group in or out, first killing its running tweens so that opposite fades never
 * fight over the alpha.
 */
#include "game/ui/widgets/tween_appear.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void TweenAppear::Appear() {
    engine::CanvasGroup* g = group.Get();
    if (!g) return;
    engine::Tweens::KillTweensOf(*g);
    // Appearing restarts from invisible even when the group is partly shown; Disappear has no such
    // reset.
    g->alpha = 0;
    engine::UiTweens::DoFade(*g, 1, duration).SetUpdate(true);
}

void TweenAppear::Disappear() {
    engine::CanvasGroup* g = group.Get();
    if (!g) return;
    engine::Tweens::KillTweensOf(*g);
    engine::UiTweens::DoFade(*g, 0, duration).SetUpdate(true);
}

}  // namespace game
