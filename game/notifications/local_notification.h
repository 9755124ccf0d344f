#pragma once

#include "game/notifications/channel_data.h"

namespace game {

/// The settings asset of one reminder.
struct LocalNotification {
    ChannelData data;
};

}  // namespace game
