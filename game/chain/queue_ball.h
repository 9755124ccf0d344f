#pragma once

#include "game/chain/numbered_ball.h"

namespace game {

/// A ball shown on a queue way: the same picture and value rules as a chain ball, placed
/// on the queue way's small path by its progress. It never moves by itself; the queue way
/// shifts it.
class QueueBall : public NumberedBall {
public:
    float CurrentProgress() const { return currentProgress_; }
    /// Stores p clamped to [0, 1] and places the ball on its path (skipped without one).
    void SetCurrentProgress(float p);
    /// Moves the ball along its path by `delta` of progress.
    void Shift(float delta);
};

}  // namespace game
