#include "game/boosts/speed_boost.h"

#include <memory>

#include "engine/tween/tweens.h"
#include "game/chain/balls_movement_and_generator.h"

namespace game {

void SpeedBoost::Launch(std::function<void()> launchEnd) {
    sequence_.Kill();
    auto speed = std::make_shared<float>(baseSpeed);
    engine::WeakRef<SpeedBoost> self(this);
    auto get = [speed] { return *speed; };
    // Every step of the working value goes to the chain. (Written from the tweens' setter: a
    // sequence's own update callback is not raised by the tween library.)
    auto set = [self, speed](float v) {
        *speed = v;
        if (SpeedBoost* b = self.Get()) {
            if (auto* g = b->Generator()) g->SetAllBallsSpeedCoefficient(v);
        }
    };
    sequence_ = engine::Tweens::NewSequence()
                    .Append(engine::Tweens::To(get, set, targetSpeed, switchDuration))
                    .AppendInterval(actionTime)
                    .Append(engine::Tweens::To(get, set, baseSpeed, switchDuration))
                    .SetUpdate(false)
                    .OnComplete([end = std::move(launchEnd)] {
                        if (end) end();
                    })
                    .OnKill([self] {
                        if (SpeedBoost* b = self.Get()) b->RestoreSpeed();
                    });
}

void SpeedBoost::RestoreSpeed() {
    if (auto* g = Generator()) g->SetAllBallsSpeedCoefficient(baseSpeed);
}

void SpeedBoost::OnDestroy() {
    if (!sequence_.IsActive()) return;
    sequence_.Kill();
    RestoreSpeed();
}

}  // namespace game
