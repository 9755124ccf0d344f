#include "game/boosts/boosts_extra_parameters.h"

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/boosts/boosts_adapter.h"

namespace game {

engine::Notification<BoostsExtraParameters*> BoostsExtraParameters::OnBoostAppear;

void BoostsExtraParameters::SetBallValue(std::int32_t v) {
    ballValue_ = v;
    const BoostVisual* visual = nullptr;
    for (const BoostVisual& b : boostVisuals) {
        if (b.Value == v) {
            visual = &b;
            break;
        }
    }
    engine::SpriteRenderer* iconRenderer = icon.Get();
    engine::TextRenderer* number = text.Get();
    if (!visual) {
        if (iconRenderer) iconRenderer->sprite = engine::Sprite();
        // The ball writes its number after this call, so showing it again is enough.
        if (number) number->SetEnabled(true);
        onNotBoostSetted.Invoke();
        return;
    }
    if (iconRenderer) iconRenderer->sprite = visual->Sprite;
    if (number) {
        number->text.clear();
        // The ball writes its stored value (0 or 1) after this call: the renderer stays off.
        number->SetEnabled(false);
    }
    onBoostTimeSetted.Invoke(BoostsAdapter::DurationOf(v));
    onBoostSetted.Invoke(visual->Sprite);
    isRollbackSetted.Invoke(v == -1);
    if (!isEnqued) OnBoostAppear.Raise(this);
}

}  // namespace game

namespace game {

void BoostsExtraParameters::LateUpdate() {
    engine::SpriteRenderer* iconRenderer = icon.Get();
    if (!iconRenderer || !iconRenderer->sprite) return;
    // Same order as the body: the icon, made after it, draws over it.
    if (engine::SpriteRenderer* body = ballVisual.Get())
        iconRenderer->sortingOrder = body->sortingOrder;
}

}  // namespace game
