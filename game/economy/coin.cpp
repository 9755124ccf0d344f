#include "game/economy/coin.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace game {

void Coin::Start() {
    engine::Transform* parent = transform().Parent();
    if (!parent) return;
    // A turn about the vertical axis, as the flat picture shows it: the width follows the
    // cosine of the angle, from 0 to -360 degrees, forever.
    engine::GameObject* spun = &parent->gameObject();
    engine::Vector3 scale = parent->localScale;
    spin_ =
        engine::Tweens::Value(0, -360, kTurnSeconds,
                              [spun, scale](float degrees) {
                                  float c = std::cos(degrees * std::numbers::pi_v<float> / 180);
                                  spun->transform().localScale = {scale.x * c, scale.y, scale.z};
                              })
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetTarget(*spun);
}

void Coin::OnTriggerEnter2D(engine::Collider2D&) {
    if (wasCollected) return;
    wasCollected = true;
    if (OnCollected) OnCollected();
    engine::GameObject* self = &gameObject();
    engine::Tweens::DoScale(transform(), 0.0f, kShrinkSeconds).OnComplete([self] {
        self->world().Destroy(self);
    });
}

void Coin::OnDestroy() {
    spin_.Kill();
}

}  // namespace game
