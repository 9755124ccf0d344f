/*
 * Writes one information line to the engine log for each Flurry messaging callback, keeping no
 * state.
 */
#include "services/quorvel_analytics/my_messaging_listener.h"

#include "engine/core/log.h"

namespace quorvel::analytics {

bool MyMessagingListener::OnNotificationReceived(const std::string& title) {
    engine::Log::Info("Flurry Messaging Notification Received: " + title);
    // False reports the notification as not handled here; the callback has only logged its title.
    return false;
}

bool MyMessagingListener::OnNotificationClicked(const std::string& title) {
    engine::Log::Info("Flurry Messaging Notification Clicked: " + title);
    return false;
}

void MyMessagingListener::OnNotificationCancelled(const std::string& title) {
    engine::Log::Info("Flurry Messaging Notification Cancelled: " + title);
}

void MyMessagingListener::OnTokenRefresh(const std::string& token) {
    engine::Log::Info("Flurry Messaging Token Refresh: " + token);
}

// This callback carries no title, so its line is fixed text.
void MyMessagingListener::OnNonFlurryNotificationReceived() {
    engine::Log::Info("Flurry Messaging Non-Flurry Notification.");
}

}  // namespace quorvel::analytics
