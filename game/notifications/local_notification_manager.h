#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/notifications/i_notification_center.h"
#include "game/notifications/local_notification.h"

namespace game {

/// Schedules one reminder per asset when the game goes to the background and cancels them all
/// at start and on return to the foreground.
class LocalNotificationManager : public engine::Component {
public:
    static constexpr const char* kSmallIcon = "small";
    static constexpr const char* kLargeIcon = "large";
    static constexpr int kDefaultImportance = 3;

    std::vector<LocalNotification> notifications;
    std::shared_ptr<INotificationCenter> center;
    /// The localised text of a key.
    std::function<std::string(const std::string&)> localize;
    /// The local clock; injected so tests set "now".
    std::function<LocalDateTime()> now;

    static LocalNotificationManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    /// Registers the channels that are not enabled yet.
    void Initialize();
    /// Schedules reminder number i.
    void Send(int i);
    /// The game went to the background.
    void OnBackground();
    /// The game came back to the foreground.
    void OnForeground();

    const std::vector<ChannelData>& channels() const { return channels_; }

private:
    std::vector<ChannelData> channels_;
    void CancelAll();
};

}  // namespace game
