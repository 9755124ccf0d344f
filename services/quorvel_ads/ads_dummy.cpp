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

engine::ListenerId AdsDummy::AddListenerOnPaidEvent(PaidListener) {
    WarnDummy();
    return 0;
}

void AdsDummy::RemoveListenerOnPaidEvent(engine::ListenerId) {
    WarnDummy();
}

}  // namespace quorvel::ads
