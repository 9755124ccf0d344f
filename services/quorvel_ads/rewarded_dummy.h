#pragma once

#include "services/quorvel_ads/i_rewarded.h"

namespace quorvel::ads {

/// A rewarded block that is always loaded and grants the reward at once.
class RewardedDummy : public IRewarded {
public:
    void RequestRewardedVideo() override;
    bool RewardIsLoaded() const override { return true; }
    /// Calls `reward` (when given), then warns; never `onNotLoaded`.
    void ShowReward(const std::string& rewardInfo, std::function<void()> reward,
                    std::function<void()> onNotLoaded) override;
    engine::Connection AddListenerOnPaidEvent(PaidListener listener) override;
    void RemoveListenerOnPaidEvent(engine::Connection& connection) override;
};

}  // namespace quorvel::ads
