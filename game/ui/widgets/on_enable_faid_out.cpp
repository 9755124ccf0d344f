/*
 * Restarts the fade from zero on each enable, ending a fade left from the last showing first.
 */
#include "game/ui/widgets/on_enable_faid_out.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void OnEnableFaidOut::OnEnable() {
    engine::CanvasGroup* g = group.Get();
    if (!g) return;
    engine::Tweens::KillTweensOf(*g);
    g->alpha = 0;
    engine::UiTweens::DoFade(*g, 1, 0.3f).SetUpdate(true);
}

}  // namespace game
