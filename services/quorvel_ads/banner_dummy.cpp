#include "services/quorvel_ads/banner_dummy.h"

#include "services/quorvel_ads/dummy_warning.h"

namespace quorvel::ads {

void BannerDummy::RequestBanner() {
    WarnDummy();
    onBannerLoad_.Raise();
}

void BannerDummy::ShowBanner() {
    WarnDummy();
}

void BannerDummy::HideBanner() {
    WarnDummy();
}

engine::ListenerId BannerDummy::AddBannerShowListener(std::function<void(bool)>) {
    WarnDummy();
    return 0;
}

void BannerDummy::RemoveBannerShowListener(engine::ListenerId) {
    WarnDummy();
}

void BannerDummy::SetEnabled(bool) {
    WarnDummy();
}

engine::ListenerId BannerDummy::AddOnBannerLoad(std::function<void()> callback) {
    if (!callback) return 0;
    return onBannerLoad_.Add(std::move(callback));
}

void BannerDummy::RemoveOnBannerLoad(engine::ListenerId id) {
    onBannerLoad_.Remove(id);
}

engine::ListenerId BannerDummy::AddListenerOnPaidEvent(PaidListener) {
    WarnDummy();
    return 0;
}

void BannerDummy::RemoveListenerOnPaidEvent(engine::ListenerId) {
    WarnDummy();
}

}  // namespace quorvel::ads
