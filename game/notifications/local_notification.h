#pragma once

#include <string>
#include <vector>

#include "game/notifications/channel_data.h"

namespace game {

/// The settings asset of one reminder.
struct LocalNotification {
    /// The folder of the reminder assets, one JSON file each, read in file-name order.
    static constexpr const char* kFolder = "notifications";

    ChannelData data;

    /// Every asset in assets/notifications/: {"id", "name", "description", "title",
    /// "textKey", "hour", "min", "sec", "dayDelay"}. A bad file throws engine::AssetError
    /// naming the file and the field; no folder means no reminders.
    static std::vector<LocalNotification> ReadAll();
    /// One asset, `file` naming it in errors.
    static LocalNotification Read(const std::string& file);
};

}  // namespace game
