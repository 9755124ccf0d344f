#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class BezierCurve;
class GameObject;
}  // namespace engine

namespace game {

/// Decoration: every few seconds a row of background balls runs along a path and vanishes.
class MoveAlongCurve : public engine::Component {
public:
    std::vector<engine::WeakRef<engine::GameObject>> backgroundBalls;
    engine::WeakRef<engine::BezierCurve> curve;
    float speed = 4;              // progress per second
    float timeInterval = 5;       // seconds between runs
    float progressOffset = 0.5f;  // progress between neighbouring balls
    float startDelay = 1;         // seconds before the first run
    float progress = 0;           // of the current run
    float delay = 0;              // seconds left before the next run

    void Update() override;

private:
    void ShowBalls(bool visible);
};

}  // namespace game
