#pragma once

#include <functional>
#include <string>

#include "engine/core/notification.h"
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
    /// Returns an id for RemoveListenerOnPaidEvent; 0 means nothing was added.
    virtual engine::ListenerId AddListenerOnPaidEvent(PaidListener listener) = 0;
    virtual void RemoveListenerOnPaidEvent(engine::ListenerId id) = 0;
};

}  // namespace quorvel::ads
