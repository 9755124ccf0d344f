/*
 * Hide and Show share FadeTo, which ends the group's running tweens first so that opposite fades
 * do not compete for its opacity.
 */
#include "game/ui/widgets/canvas_group_fade.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void CanvasGroupFade::Hide() {
    FadeTo(0);
}

void CanvasGroupFade::Show() {
    FadeTo(1);
}

void CanvasGroupFade::FadeTo(float alpha) {
    engine::CanvasGroup* g = group.Get();
    if (!g) return;
    engine::Tweens::KillTweensOf(*g);
    engine::UiTweens::DoFade(*g, alpha, fadeTime).SetUpdate(true);
}

}  // namespace game
