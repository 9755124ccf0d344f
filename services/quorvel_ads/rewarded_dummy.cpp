/*
 * Serves rewarded shows without an ad network: a show calls the reward synchronously and then
 * warns, and paid listeners are dropped, so the connection handed back is empty.
 */
#include "services/quorvel_ads/rewarded_dummy.h"

#include "services/quorvel_ads/dummy_warning.h"

namespace quorvel::ads {

void RewardedDummy::RequestRewardedVideo() {
    WarnDummy();
}

void RewardedDummy::ShowReward(const std::string&, std::function<void()> reward,
                               std::function<void()>) {
    if (reward) reward();
    WarnDummy();
}

engine::Connection RewardedDummy::AddListenerOnPaidEvent(PaidListener) {
    WarnDummy();
    return {};
}

void RewardedDummy::RemoveListenerOnPaidEvent(engine::Connection& connection) {
    WarnDummy();
    connection.Disconnect();
}

}  // namespace quorvel::ads
