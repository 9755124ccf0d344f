#pragma once

#include <functional>

#include "engine/core/scene_event.h"
#include "game/boosts/boost.h"

namespace game {

/// The boost entry of the merge boost ball (kind 1): the ball does its work inside the merge
/// (the chain multiplies its neighbours), so the boost has no duration and ends at once.
class Union : public Boost {
public:
    engine::SceneEvent<> onLaunch;

    /// Ends at once: calls `launchEnd`, if one is given.
    void Launch(std::function<void()> launchEnd) override;
    float GetDuration() override { return 0; }
    /// Raises onLaunch.
    void Launch();
};

}  // namespace game
