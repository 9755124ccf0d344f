#pragma once

#include <string>
#include <vector>

#include "game/notifications/i_notification_center.h"
#include "game/notifications/local_notification.h"

namespace game {

/// The desktop's stand-in for the phone's notification centre: channels and scheduled
/// reminders kept as JSON in one file of the data folder, so a look at the file (or the log)
/// shows what would be delivered. A file that cannot be read starts empty; one that cannot be
/// written is one log line. An empty path keeps the schedule in memory only.
class ScheduleFileCenter : public INotificationCenter {
public:
    struct Scheduled {
        std::string channel;
        OutgoingNotification notification;
    };

    explicit ScheduleFileCenter(std::string path);

    void CancelAllNotifications() override;
    void CancelAllDisplayedNotifications() override {}
    void CancelAllScheduledNotifications() override;
    bool IsChannelEnabled(const std::string& id) const override;
    void RegisterChannel(const std::string& id, const std::string& name, int importance,
                         const std::string& description) override;
    void SendNotification(const OutgoingNotification& notification,
                          const std::string& channelId) override;

    const std::vector<Scheduled>& scheduled() const { return scheduled_; }
    /// Takes the reminders due at `now` (delivery time not after it) off the schedule, in
    /// schedule order, for the desktop to show.
    std::vector<Scheduled> TakeDue(const LocalDateTime& now);
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::vector<std::string> channels_;
    std::vector<Scheduled> scheduled_;
    void Load();
    void Save() const;
};

/// The game's two reminders: the daily level tomorrow evening, and a nudge after three days.
std::vector<LocalNotification> DefaultReminders();

}  // namespace game
