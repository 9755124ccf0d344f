#pragma once

namespace game {

class BoostsExtraParameters;

/// Told of every boost ball that shows up on the field.
class IAppearBallHandler {
public:
    virtual ~IAppearBallHandler() = default;
    /// `ball`: the boost parameters of the ball that appeared.
    virtual void BallAppearOnField(BoostsExtraParameters* ball) = 0;
};

}  // namespace game
