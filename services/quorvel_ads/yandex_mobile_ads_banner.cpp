/*
 * Drives one banner view and reports its loads and visibility to listeners. The block starts
 * disabled, so the working order is SetEnabled(true), RequestBanner, ShowBanner; before the first
 * step, requests and shows do nothing. Hiding works in either state.
 */
#include "services/quorvel_ads/yandex_mobile_ads_banner.h"

namespace quorvel::ads {

YandexMobileAdsBanner::YandexMobileAdsBanner(analytics::IAnalytics& analytics,
                                             std::string placementId, sdk::ads::AdNetwork& network)
    : analytics_(analytics), placementId_(std::move(placementId)) {
    sdk::ads::AdListener listener;
    // Each successful load, repeated ones included, raises the listeners and sends the start
    // event; showing the banner sends none.
    listener.onLoaded = [this] {
        loaded_ = true;
        onBannerLoad_.Raise();
        analytics_.Send("ad_ban_start", {{"placement_id", placementId_}}, false);
    };
    // A failed reload also clears the flag left by an earlier success.
    listener.onFailedToLoad = [this](const std::string&) { loaded_ = false; };
    view_ = network.Create(sdk::ads::AdFormat::Banner, placementId_, std::move(listener));
}

YandexMobileAdsBanner::~YandexMobileAdsBanner() {
    view_->Destroy();
}

void YandexMobileAdsBanner::RequestBanner() {
    if (enabled_) view_->Load({});
}

void YandexMobileAdsBanner::ShowBanner() {
    if (!enabled_) return;
    view_->Show();
    showListeners_.Raise(true);
}

void YandexMobileAdsBanner::HideBanner() {
    view_->Hide();
    showListeners_.Raise(false);
}

void YandexMobileAdsBanner::SetEnabled(bool value) {
    enabled_ = value;
    // Hides on enabling too, raising false to the show listeners; the banner appears only after a
    // following ShowBanner.
    HideBanner();
}

engine::Connection YandexMobileAdsBanner::AddBannerShowListener(std::function<void(bool)> onShow) {
    // An empty function is not connected, as calling one throws std::bad_function_call.
    if (!onShow) return {};
    return showListeners_.Connect(std::move(onShow));
}

void YandexMobileAdsBanner::RemoveBannerShowListener(engine::Connection& connection) {
    connection.Disconnect();
}

engine::Connection YandexMobileAdsBanner::AddOnBannerLoad(std::function<void()> callback) {
    if (!callback) return {};
    return onBannerLoad_.Connect(std::move(callback));
}

void YandexMobileAdsBanner::RemoveOnBannerLoad(engine::Connection& connection) {
    connection.Disconnect();
}

}  // namespace quorvel::ads
