/*
 * Scales a button's graphic on press and release and raises the matching event. Start replaces the
 * button's own transition so that it follows the override. Both pointer handlers ignore a button
 * that cannot be pressed, then go through ScaleTo.
 */
#include "game/ui/widgets/buttton_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"

namespace game {

namespace {
engine::Button* ButtonOf(engine::Component& c) {
    return c.gameObject().GetComponent<engine::Button>();
}
}  // namespace

void ButttonAnimation::Start() {
    if (engine::Button* b = ButtonOf(*this)) b->transition = transitionTypeOverride;
}

void ButttonAnimation::OnPointerDown(engine::PointerEventData&) {
    engine::Button* b = ButtonOf(*this);
    if (!b || !b->IsInteractable()) return;
    onDown.Raise();
    ScaleTo(0.85f);
}

void ButttonAnimation::OnPointerUp(engine::PointerEventData&) {
    engine::Button* b = ButtonOf(*this);
    if (!b || !b->IsInteractable()) return;
    onUp.Raise();
    ScaleTo(1);
}

void ButttonAnimation::ScaleTo(float scale) {
    engine::Button* b = ButtonOf(*this);
    engine::Graphic* g = b ? b->targetGraphic.Get() : nullptr;
    engine::Transform& t = g ? g->transform() : transform();
    // A quick release arrives while the press is still shrinking; without this, two tweens would
    // drive the same scale.
    engine::Tweens::KillTweensOf(t);
    engine::Tweens::DoScale(t, scale, 0.1f).SetUpdate(true);
}

}  // namespace game
