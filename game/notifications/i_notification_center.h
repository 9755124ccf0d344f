#pragma once

#include <string>

#include "game/notifications/channel_data.h"

namespace game {

/// A reminder as handed to the operating system.
struct OutgoingNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    LocalDateTime deliveryTime;
};

/// The operating system's local notification service.
class INotificationCenter {
public:
    virtual ~INotificationCenter() = default;
    virtual void CancelAllNotifications() = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    /// False also for a channel that does not exist.
    virtual bool IsChannelEnabled(const std::string& id) const = 0;
    virtual void RegisterChannel(const std::string& id, const std::string& name, int importance,
                                 const std::string& description) = 0;
    virtual void SendNotification(const OutgoingNotification& notification,
                                  const std::string& channelId) = 0;
};

}  // namespace game
