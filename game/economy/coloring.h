#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace game {

/// Tints its own image to show a list cell's state. Runs on real time: the list is shown
/// while the game is held.
class Coloring : public engine::Component {
public:
    engine::Color active = engine::Color::White();
    engine::Color disabled = engine::Color::White();
    engine::Color ads = engine::Color::White();
    float duration = 0.2f;  // seconds of each change

    void Enable();
    void Disable();
    void Ads();
    /// Enable, after waiting `duration`.
    void EnableDelayed();
    float GetDuration() const { return duration; }

private:
    void To(engine::Color color, float delay);
};

}  // namespace game
