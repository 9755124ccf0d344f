/*
 * Spawns a separate timer object and drives it with four tweens side by side: a rise, a growth, a
 * countdown and a fade that ends by destroying it. The icon and duration must be set before
 * Launch, which reads them once. The callbacks hold shared floats and a weak reference, not this
 * component, so they do not need the ball to stay alive.
 */
#include "game/boosts/boost_timer_visual.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/boosts/timer_visual.h"
#include "game/chain/link_object_with_point.h"

namespace game {

namespace {
constexpr float kGrowSeconds = 0.3f;
}

void BoostTimerVisual::Launch() {
    if (duration_ == 0 || wasLaunched_) return;
    // Set before the object is made, so a failed spawn also uses up the one launch.
    wasLaunched_ = true;
    engine::World& w = gameObject().world();
    auto* link = gameObject().GetComponent<LinkObjectWithPoint>();
    engine::Vector3 at = link ? link->GetVisualObjectPosition() : transform().Position();
    // A scene object of its own: the ball is often merged away while its timer runs.
    engine::GameObject* object = w.Instantiate(timerVisualTemplate, at, 0);
    TimerVisual* visual = object ? object->GetComponent<TimerVisual>() : nullptr;
    if (!visual) return;
    visual_.Reset(visual);
    visual->SetIcon(icon);
    visual->SetTime(duration_);
    visual->SetAlpha(1);

    engine::Transform& t = object->transform();
    t.localScale = engine::Vector3::Zero();
    // The target is an absolute height: from y 2 with a moveDistance of 1 it ends at 3.
    engine::Tweens::DoMoveY(t, at.y + moveDistance, duration_).SetEase(engine::Ease::OutExpo);
    engine::Tweens::DoScale(t, targetScale, kGrowSeconds);

    engine::WeakRef<TimerVisual> ref(visual);
    auto time = std::make_shared<float>(duration_);
    // Linear, so the figure matches the time left: a 5 s boost reads 3 after 2 s.
    engine::Tweens::To([time] { return *time; }, [time](float v) { *time = v; }, 0, duration_)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*object)
        .OnUpdate([ref, time] {
            if (TimerVisual* v = ref.Get()) v->SetTime(*time);
        });
    // The curve gives the part of the fade done, so a curve value of 0.25 means an alpha of 0.75.
    auto fade = std::make_shared<float>(1.0f);
    engine::Tweens::To([fade] { return *fade; }, [fade](float v) { *fade = v; }, 0, duration_)
        .SetEase(fadeCurve)
        .SetTarget(*object)
        .OnUpdate([ref, fade] {
            if (TimerVisual* v = ref.Get()) v->SetAlpha(*fade);
        })
        .OnComplete([ref] {
            if (TimerVisual* v = ref.Get()) v->gameObject().world().Destroy(&v->gameObject());
        });
}

}  // namespace game
