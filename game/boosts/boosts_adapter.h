#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/notification.h"

namespace game {

/// Where merged boost balls announce their kind; maps kinds to the scene's boosts.
class BoostsAdapter : public engine::Component {
public:
    /// Raised with the boost kind (-2, -1 or 0) after a merge that held such a ball.
    static engine::Notification<std::int32_t> BoostCall;
};

}  // namespace game
