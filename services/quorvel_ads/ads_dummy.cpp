/*
 * Stands in for a real ads service: Initialize makes dummy blocks and reports the interstitial as
 * loaded within the same call, while the other calls here do little more than warn.
 */
#include "services/quorvel_ads/ads_dummy.h"

#include "services/quorvel_ads/banner_dummy.h"
#include "services/quorvel_ads/dummy_warning.h"
#include "services/quorvel_ads/interstitial_dummy.h"
#include "services/quorvel_ads/rewarded_dummy.h"

namespace quorvel::ads {

void AdsDummy::Initialize(PlacementType, std::function<void()> onInterstitialLoaded, bool) {
    auto interstitial = std::make_shared<InterstitialDummy>();
    interstitial->SetIsInterstitialCanLaunch([] { return true; });
    currentInterstitial_ = std::move(interstitial);
    banner_ = std::make_shared<BannerDummy>();
    rewarded_ = std::make_shared<RewardedDummy>();
    // The blocks are stored first, so a callback that asks for one gets the new object.
    if (onInterstitialLoaded) onInterstitialLoaded();
    WarnDummy();
}

void AdsDummy::SetPersonalized(bool) {
    WarnDummy();
}

void AdsDummy::DisableAds() {
    WarnDummy();
}

void AdsDummy::EnableAds(bool) {
    WarnDummy();
}

engine::Connection AdsDummy::AddListenerOnPaidEvent(PaidListener) {
    WarnDummy();
    // The listener is not kept, so the connection returned is an empty one.
    return {};
}

void AdsDummy::RemoveListenerOnPaidEvent(engine::Connection& connection) {
    WarnDummy();
    connection.Disconnect();
}

}  // namespace quorvel::ads
