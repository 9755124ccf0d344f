/*
 * Stands in for a real banner without a network: most calls just log a warning, and the only event
 * it ever raises is the load one, from inside RequestBanner.
 */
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

// The callback is dropped and the connection is empty, as no show or hide is ever reported.
engine::Connection BannerDummy::AddBannerShowListener(std::function<void(bool)>) {
    WarnDummy();
    return {};
}

void BannerDummy::RemoveBannerShowListener(engine::Connection& connection) {
    WarnDummy();
    connection.Disconnect();
}

void BannerDummy::SetEnabled(bool) {
    WarnDummy();
}

// A real subscription, so code waiting for a load still continues after RequestBanner.
engine::Connection BannerDummy::AddOnBannerLoad(std::function<void()> callback) {
    if (!callback) return {};
    return onBannerLoad_.Connect(std::move(callback));
}

void BannerDummy::RemoveOnBannerLoad(engine::Connection& connection) {
    connection.Disconnect();
}

engine::Connection BannerDummy::AddListenerOnPaidEvent(PaidListener) {
    WarnDummy();
    return {};
}

void BannerDummy::RemoveListenerOnPaidEvent(engine::Connection& connection) {
    WarnDummy();
    connection.Disconnect();
}

}  // namespace quorvel::ads
