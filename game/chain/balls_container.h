#pragma once

#include <cstdint>
#include <deque>

#include "engine/core/component.h"
#include "engine/core/scene_event.h"

namespace game {

/// A look-ahead queue of upcoming ball values. It is filled once when the level starts and
/// refills itself by one value per value taken, so the generator is asked `ballsQueueCount`
/// values ahead of their use.
class BallsContainer : public engine::Component {
public:
    std::deque<std::int32_t> balls;  // the upcoming values, front first
    /// Raised with every value added.
    engine::SceneEvent<std::int32_t> onEnqueue;
    /// Raised after every value taken.
    engine::SceneEvent<> onDequeue;
    std::int32_t ballsQueueCount = 3;  // how many values the queue keeps
    /// Raised with every value taken.
    engine::SceneEvent<std::int32_t> lastPeekDigit;

    /// Fills the queue with `ballsQueueCount` values from the generator.
    void Init();
    /// Takes the front value and asks the generator for one more.
    std::int32_t Grab();
    /// The front value, left in the queue.
    std::int32_t GetFirstInQueue() const;

    /// The next value to add, from the level's generator.
    virtual std::int32_t GetBallValue() = 0;

private:
    void Add(std::int32_t v);
};

}  // namespace game
