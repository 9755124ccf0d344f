#pragma once

#include <functional>
#include <vector>

namespace game {

class Ball;

/// A merge effect. The chain hands it the group (chain order) and the index of the ball that
/// survives; the effect calls onMergeMiddle once (the chain then collapses the group) and
/// end once after it (the chain then destroys the effect). Either callback may be empty.
class IMergeAnimation {
public:
    virtual ~IMergeAnimation() = default;
    virtual void LaunchEffect(int initialBallIndex, const std::vector<Ball*>& balls,
                              std::function<void()> onMergeMiddle, std::function<void()> end) = 0;
};

}  // namespace game
