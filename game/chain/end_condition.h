#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/scene_event.h"

namespace game {

/// Turns the chain's reports into one end-of-game signal.
class EndCondition : public engine::Component {
public:
    engine::SceneEvent<> onCallGameEnd;

    virtual void CheckGameEnd() = 0;
    /// Fed by scene events; the base only checks.
    virtual void SetFloatValue(float val);
    virtual void SetIntValue(std::int32_t val);

protected:
    /// Signals the end, unless this condition is disabled.
    void OnConditionEnd();
};

}  // namespace game
