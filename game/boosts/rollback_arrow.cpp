#include "game/boosts/rollback_arrow.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/chain/ball.h"
#include "game/chain/link_object_with_point.h"

namespace game {

engine::Transform* RollbackArrow::ArrowTransform() const {
    engine::GameObject* o = arrow_.Get();
    return o ? &o->transform() : nullptr;
}

void RollbackArrow::Launch() {
    if (!isRollback_ || wasLaunched_) return;
    wasLaunched_ = true;
    engine::World& w = gameObject().world();
    auto* link = gameObject().GetComponent<LinkObjectWithPoint>();
    engine::Vector3 p = link ? link->GetVisualObjectPosition() : transform().Position();
    engine::Transform* picture = link ? link->VisualPoint() : nullptr;
    engine::Vector3 up = picture ? picture->Up() : engine::Vector3{0, 1, 0};
    // Backwards: from the ball's point to its lagging picture. A picture resting on its point
    // gives no direction, so the way the ball travels, reversed, stands in.
    engine::Vector3 back = link ? link->GetMoveDirection() * -1.0f : engine::Vector3::Zero();
    if (back.Magnitude() < 1e-4f) {
        auto* ball = gameObject().GetComponent<Ball>();
        engine::Vector2 d = ball ? ball->Direction : engine::Vector2{1, 0};
        back = {-d.x, -d.y, 0};
    }
    if (back.Magnitude() < 1e-6f) back = {-1, 0, 0};
    back = back * (1.0f / back.Magnitude());

    engine::GameObject* arrow = w.Instantiate(arrowTemplate);
    auto* renderer = arrow ? arrow->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) return;
    arrow_.Reset(arrow);
    if (arrowSprite) renderer->sprite = arrowSprite;
    engine::Transform& t = arrow->transform();
    // The sprite points left; a way back to the right flips it.
    if (back.x > 0) t.localScale.x = -std::abs(t.localScale.x);
    engine::Vector3 start = p + up * offset;
    t.SetPosition(start);
    engine::Tweens::DoMove(t, start + back * far, duration);
    engine::WeakRef<engine::GameObject> ref(arrow);
    engine::Tweens::DoFade(*renderer, 0, duration).SetEase(engine::Ease::InExpo).OnComplete([ref] {
        if (engine::GameObject* o = ref.Get()) o->world().Destroy(o);
    });
}

}  // namespace game
