#pragma once

#include "game/chain/end_condition.h"

namespace game {

/// Signals when a chain ball reports that it reached the end of the path.
class LastBallReachedEnd : public EndCondition {
public:
    float progress = 0;  // last reported progress

    void SetFloatValue(float val) override;
    void CheckGameEnd() override;
};

}  // namespace game
