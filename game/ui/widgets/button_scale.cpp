/*
 * Runs one endless yoyo scale tween, held in `tween_` so that disabling or Stop can end it.
 */
#include "game/ui/widgets/button_scale.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace game {

void ButtonScale::OnEnable() {
    tween_.Kill();
    tween_ = engine::Tweens::DoScale(transform(), minScale, duration)
                 .SetDelay(0.1f)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetUpdate(true);
}

void ButtonScale::OnDisable() {
    tween_.Kill();
}

void ButtonScale::Stop() {
    // The kill comes first, or the loop would overwrite the restored scale.
    tween_.Kill();
    transform().localScale = engine::Vector3::One();
}

}  // namespace game
