/*
 * Passes pointer down and up to the TweenBase together with this object's own RectTransform; once
 * the TweenBase has gone, a press animates nothing.
 */
#include "game/adfree/press_animation.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/tween_base.h"

namespace game {

void PressAnimation::OnPointerDown(engine::PointerEventData&) {
    if (TweenBase* t = tweenBase.Get())
        t->ButtonDown(gameObject().GetComponent<engine::RectTransform>());
}

void PressAnimation::OnPointerUp(engine::PointerEventData&) {
    if (TweenBase* t = tweenBase.Get())
        t->ButtonUp(gameObject().GetComponent<engine::RectTransform>());
}

}  // namespace game
