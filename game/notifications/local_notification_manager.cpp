/*
 * Turns the configured reminders into calls on the notification center. Awake copies their channel
 * data, clears what an earlier run left behind and registers the channels; after that, going to
 * the background sends one notification per channel and coming back cancels them. Center, localize
 * and now are optional and checked before use.
 */
#include "game/notifications/local_notification_manager.h"

#include "engine/core/log.h"

namespace game {
namespace {
LocalNotificationManager* instance = nullptr;
}

LocalNotificationManager* LocalNotificationManager::Instance() {
    return instance;
}

void LocalNotificationManager::Awake() {
    channels_.clear();
    // This is a copy: a change to notifications after Awake has no effect on what is sent.
    for (const LocalNotification& n : notifications)
        channels_.push_back(n.data);
    instance = this;
    CancelAll();
    Initialize();
}

void LocalNotificationManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LocalNotificationManager::Initialize() {
    if (!center) return;
    for (const ChannelData& c : channels_) {
        if (!center->IsChannelEnabled(c.id)) {
            center->RegisterChannel(c.id, c.name, kDefaultImportance, c.description);
        }
    }
}

// An index outside the channel list is logged and ignored. Without localize the raw key becomes
// the text, and without a clock the delivery day counts from 1 January of year 1.
void LocalNotificationManager::Send(int i) {
    if (i < 0 || i >= static_cast<int>(channels_.size())) {
        engine::Log::Info("Notifications: No channel");
        return;
    }
    const ChannelData& c = channels_[static_cast<std::size_t>(i)];
    OutgoingNotification n;
    n.title = c.title;
    n.text = localize ? localize(c.textKey) : c.textKey;
    n.smallIcon = kSmallIcon;
    n.largeIcon = kLargeIcon;
    n.deliveryTime = c.GetDeliveryTime(now ? now() : LocalDateTime{});
    if (center) center->SendNotification(n, c.id);
    engine::Log::Info("(ANDROID) Send Notification: " + c.description + " (" +
                      n.deliveryTime.ToString() + ")");
}

void LocalNotificationManager::OnBackground() {
    // Adds without cancelling, so it relies on Awake or OnForeground having cleared the previous
    // batch.
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        Send(i);
}

void LocalNotificationManager::OnForeground() {
    CancelAll();
}

void LocalNotificationManager::CancelAll() {
    if (center) {
        center->CancelAllNotifications();
        center->CancelAllDisplayedNotifications();
        center->CancelAllScheduledNotifications();
    }
    engine::Log::Info("Notifications: ClearAll");
}

}  // namespace game
