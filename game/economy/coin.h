#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace game {

/// A coin lying on the field: its parent spins, the first touch collects it (it shrinks away
/// and is destroyed); later touches are ignored.
class Coin : public engine::Component {
public:
    static constexpr float kTurnSeconds = 2;  // one full turn of the parent
    static constexpr float kShrinkSeconds = 0.1f;

    /// Heard when the coin is collected; may be empty.
    std::function<void()> OnCollected;
    bool wasCollected = false;

    /// Starts the spin of the parent.
    void Start() override;
    /// Collects the coin on the first contact.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;

private:
    engine::TweenHandle spin_;
};

}  // namespace game
