/*
 * Starts one endless sequence, a wait and then a punch, which sets the scale to the rest size
 * times the factor from Punch.
 */
#include "game/ui/widgets/shake_button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace game {

float ShakeButton::Punch(float t, float strenght, int vibrato) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Without elasticity the swings stay on the punched side of the rest size.
    float swing = std::abs(std::sin(t * static_cast<float>(std::max(vibrato, 1)) * 3.14159265f));
    // With strenght 0.15 and vibrato 6, t = 0.25 gives a full swing of 1 and a factor of 1 + 0.15
    // * 0.75 = 1.1125; at t = 1 the last term is 0, back at rest.
    return 1 + strenght * swing * (1 - t);
}

void ShakeButton::Start() {
    engine::WeakRef<ShakeButton> self(this);
    // Taken before the first punch, so the swings never build on each other.
    engine::Vector3 rest = transform().localScale;
    engine::Tween punch = engine::Tweens::Value(0, 1, timeAnimation, [self, rest](float t) {
        if (ShakeButton* s = self.Get())
            s->transform().localScale = rest * Punch(t, s->strenght, s->vibrato);
    });
    punch.SetEase(engine::Ease::Linear);
    sequence_ = engine::Tweens::NewSequence()
                    .AppendInterval(timeDelay)
                    .Append(punch)
                    .SetLoops(-1)
                    .SetUpdate(true)
                    .SetLink(*this);
}

void ShakeButton::OnDestroy() {
    sequence_.Kill();
}

}  // namespace game
