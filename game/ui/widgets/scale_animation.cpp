/*
 * Pulses the scale of trans, or of its own object, until stopped.
 */
#include "game/ui/widgets/scale_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace game {

engine::Transform& ScaleAnimation::Target() {
    engine::GameObject* o = trans.Get();
    return o ? o->transform() : transform();
}

void ScaleAnimation::Play() {
    tween_.Complete();
    tween_ = engine::Tweens::DoScale(Target(), 0.9f, 0.4f)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetUpdate(true);
}

void ScaleAnimation::Stop() {
    tween_.Complete();
    tween_.Kill();
    // Set after the kill, so that the tween cannot write over it and the object rests at 1.
    Target().localScale = engine::Vector3::One();
}

}  // namespace game
