/*
 * Runs one banner view at a time: RequestBanner replaces it and loads it hidden, and ShowBanner
 * and HideBanner switch it and tell the show listeners. Load results update the height and loaded
 * flag directly on the main loop. Revenue takes a longer path, from OnPaid on the network's thread
 * through the dispatcher's queue to HandlePaid on the main loop. Only the queue pointer is shared
 * between threads, and the mutex guards it.
 */
#include "services/quorvel_ads/banner.h"

#include "engine/core/game_object.h"
#include "services/quorvel_ads/ad_requests.h"

namespace quorvel::ads {

Banner::Banner(std::string bannerID, analytics::IAnalytics& analytics, sdk::ads::AdNetwork& network,
               engine::World& world)
    : bannerID_(std::move(bannerID)), analytics_(analytics), network_(network), world_(world) {}

Banner::~Banner() {
    if (view_) view_->Destroy();
    if (SingletonThreadDispatcher* live = paidDispatcher_.Get();
        live && !live->gameObject().IsDestroying()) {
        live->Detach();
    }
}

void Banner::RequestBanner() {
    // One live dispatcher serves every banner of the run. Destroying it here and making a new
    // one would not do: destruction waits for the frame's end, so the new copy would find the
    // old still registered and remove itself.
    SingletonThreadDispatcher* dispatcher = paidDispatcher_.Get();
    if (!dispatcher || dispatcher->gameObject().IsDestroying()) {
        dispatcher = SingletonThreadDispatcher::Create(world_);
        dispatcher->Launch();
        paidDispatcher_.Reset(dispatcher);
        // OnPaid reads this pointer on another thread, so it is replaced under the lock.
        std::lock_guard lock(mutex_);
        paidQueue_ = dispatcher->Queue();
    }
    // Comes after the dispatcher setup, so a request made while the banner is off still leaves the
    // revenue path ready.
    if (!enabled_) return;
    if (view_) view_->Destroy();
    sdk::ads::AdListener listener;
    listener.onLoaded = [this] { OnLoaded(); };
    listener.onFailedToLoad = [this](const std::string&) { OnFailed(); };
    listener.onPaid = [this](const sdk::ads::AdValue& value) { OnPaid(value); };
    view_ = network_.Create(sdk::ads::AdFormat::Banner, bannerID_, std::move(listener));
    view_->Load(MakeAdRequest());
    // Hides the view directly instead of through HideBanner, so the show listeners hear nothing
    // about a fresh load.
    view_->Hide();
}

void Banner::ShowBanner() {
    if (!enabled_) return;
    showListeners_.Raise(true);
    if (view_) view_->Show();
}

// Works even when the banner is off, unlike ShowBanner, and tells listeners false even if there is
// no view yet.
void Banner::HideBanner() {
    showListeners_.Raise(false);
    if (view_) view_->Hide();
}

engine::Connection Banner::AddBannerShowListener(std::function<void(bool)> onShow) {
    if (!onShow) return {};
    return showListeners_.Connect(std::move(onShow));
}

void Banner::RemoveBannerShowListener(engine::Connection& connection) {
    connection.Disconnect();
}

engine::Connection Banner::AddOnBannerLoad(std::function<void()> callback) {
    if (!callback) return {};
    return onBannerLoad_.Connect(std::move(callback));
}

void Banner::RemoveOnBannerLoad(engine::Connection& connection) {
    connection.Disconnect();
}

engine::Connection Banner::AddListenerOnPaidEvent(PaidListener listener) {
    if (!listener) return {};
    return paidListeners_.Connect(std::move(listener));
}

void Banner::RemoveListenerOnPaidEvent(engine::Connection& connection) {
    connection.Disconnect();
}

void Banner::OnLoaded() {
    height_ = network_.Settings().bannerHeight;
    loaded_ = true;
    analytics_.Send("ad_ban_start", {{"placement_id", bannerID_}}, false);
    onBannerLoad_.Raise();
}

void Banner::OnFailed() {
    height_ = 0;
    loaded_ = false;
    showListeners_.Raise(false);
}

// The pointer is copied under the lock and used outside it, so the lock is never held while a task
// is added. The value is turned into a report here and captured by copy, because the task runs
// after this callback has returned.
void Banner::OnPaid(const sdk::ads::AdValue& value) {
    std::shared_ptr<DispatchQueue> queue;
    {
        std::lock_guard lock(mutex_);
        queue = paidQueue_;
    }
    const RevenueReport report = ToRevenueReport(value);
    if (queue) queue->Add([this, report] { HandlePaid(report); });
}

void Banner::HandlePaid(const RevenueReport& report) {
    // A report worth nothing is dropped entirely: neither analytics nor the paid listeners hear of
    // it.
    if (report.valueMicros == 0) return;
    analytics_.Send("ad_ban_paid", {{"placement_id", bannerID_}, {"price", PriceOf(report)}},
                    false);
    paidListeners_.Raise(report, bannerID_, "banner");
}

}  // namespace quorvel::ads
