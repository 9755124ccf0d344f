/*
 * Keeps one endless rotation tween going from enable to disable.
 */
#include "game/ui/widgets/rotator.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace game {

void Rotator::OnEnable() {
    tween_.Kill();
    // Linear easing with incremental loops keeps the speed even where one turn joins the next.
    tween_ = engine::Tweens::DoLocalRotate(transform(), 360, one360Duration)
                 .SetRelative()
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Incremental)
                 .SetUpdate(true);
}

void Rotator::OnDisable() {
    tween_.Kill();
}

}  // namespace game
