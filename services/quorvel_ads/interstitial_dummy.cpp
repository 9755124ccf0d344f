/*
 * Answers the interstitial interface without an ad: a show runs its callbacks on the caller's
 * stack before returning, and the launch condition is kept but not asked.
 */
#include "services/quorvel_ads/interstitial_dummy.h"

#include "services/quorvel_ads/dummy_warning.h"

namespace quorvel::ads {

void InterstitialDummy::RequestInterstitial(bool) {
    WarnDummy();
}

void InterstitialDummy::ShowInterstitial(const std::string&, std::function<void()> onEnd,
                                         std::function<void()>, bool) {
    // Copy: the launched callback may replace itself.
    if (auto launched = interstitialLaunched_) launched();
    // The caller must be ready for onEnd before ShowInterstitial returns.
    if (onEnd) onEnd();
    WarnDummy();
}

void InterstitialDummy::SetEnabled(bool) {
    WarnDummy();
}

engine::Connection InterstitialDummy::AddListenerOnPaidEvent(PaidListener) {
    WarnDummy();
    return {};
}

void InterstitialDummy::RemoveListenerOnPaidEvent(engine::Connection& connection) {
    WarnDummy();
    connection.Disconnect();
}

}  // namespace quorvel::ads
