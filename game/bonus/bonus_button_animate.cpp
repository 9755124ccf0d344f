/*
 * Starts one endless scale tween, on the referenced object or on its own when there is none,
 * linked to this component.
 */
#include "game/bonus/bonus_button_animate.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace game {

void BonusButtonAnimate::Start() {
    engine::GameObject* target = buttonMain.Get();
    engine::Transform& t = target ? target->transform() : transform();
    engine::Tweens::DoScale(t, 1.1f, 0.6f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true)
        .SetLink(*this);
}

}  // namespace game
