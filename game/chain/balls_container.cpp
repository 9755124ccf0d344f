#include "game/chain/balls_container.h"

namespace game {

namespace {
// What a peek at an empty queue reports: the smallest numbered ball. Peeking draws nothing.
constexpr std::int32_t kEmptyQueueValue = 2;
}  // namespace

void BallsContainer::Add(std::int32_t v) {
    balls.push_back(v);
    onEnqueue.Raise(v);
}

void BallsContainer::Init() {
    for (std::int32_t i = 0; i < ballsQueueCount; ++i)
        Add(GetBallValue());
}

std::int32_t BallsContainer::Grab() {
    // The scene fills the queue before the first ball asks, so this should not happen; a ball
    // that asks anyway gets a fresh value straight from the generator, and the queue (and the
    // queue way showing it) is left as it is.
    if (balls.empty()) return GetBallValue();
    std::int32_t v = balls.front();
    lastPeekDigit.Raise(v);
    balls.pop_front();
    if (static_cast<std::int64_t>(balls.size()) != ballsQueueCount) Add(GetBallValue());
    onDequeue.Raise();
    return v;
}

std::int32_t BallsContainer::GetFirstInQueue() const {
    return balls.empty() ? kEmptyQueueValue : balls.front();
}

}  // namespace game
