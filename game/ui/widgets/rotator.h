#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace game {

/// Spins its object about the view axis, a full turn every `one360Duration` seconds, while
/// enabled; on real time.
class Rotator : public engine::Component {
public:
    float one360Duration = 0.1f;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle tween_;
};

}  // namespace game
