/*
 * Hides the picture on enable, then checks once a frame until it has no parent, and only then
 * shows it and scales it up.
 */
#include "game/chain/ball_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace game {

void BallAnimation::OnEnable() {
    if (auto* picture = ballTransform.Get()) picture->SetActive(false);
    StartRoutine(Appear());
}

engine::Routine BallAnimation::Appear() {
    for (;;) {
        engine::GameObject* picture = ballTransform.Get();
        if (!picture) co_return;
        if (!picture->transform().Parent()) {
            picture->SetActive(true);
            // Read before the shrink, as the tween's target: a scale of 1 starts at 0.7 and
            // returns to 1.
            originalScale = picture->transform().localScale;
            picture->transform().localScale = originalScale * kStartScale;
            engine::Tweens::DoScale(picture->transform(), originalScale, kSeconds);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game
