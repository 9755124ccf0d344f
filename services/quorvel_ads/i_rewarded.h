#pragma once

#include <functional>
#include <string>

#include "engine/core/connection.h"
#include "services/quorvel_ads/paid_listener.h"

namespace quorvel::ads {

/// The rewarded-video block.
class IRewarded {
public:
    virtual ~IRewarded() = default;

    virtual void RequestRewardedVideo() = 0;
    virtual bool RewardIsLoaded() const = 0;
    /// `rewardInfo` names the reward ("revive", "x2_coins", ...). `reward` runs only once the
    /// user has earned it, `onNotLoaded` when no ad is ready; either may be empty.
    virtual void ShowReward(const std::string& rewardInfo, std::function<void()> reward,
                            std::function<void()> onNotLoaded) = 0;
    /// Listens until the returned connection ends or is passed to RemoveListenerOnPaidEvent;
    /// an empty connection means nothing was added.
    virtual engine::Connection AddListenerOnPaidEvent(PaidListener listener) = 0;
    virtual void RemoveListenerOnPaidEvent(engine::Connection& connection) = 0;
};

}  // namespace quorvel::ads
