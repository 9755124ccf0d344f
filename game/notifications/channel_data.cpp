/*
 * Formats a local date and time as text, and works out a delivery time: today's date plus the
 * channel's day delay, at the channel's own hour.
 */
#include "game/notifications/channel_data.h"

#include <chrono>
#include <cstdio>

namespace game {

std::string LocalDateTime::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", day, month, year, hour,
                  minute, second);
    return text;
}

LocalDateTime ChannelData::GetDeliveryTime(const LocalDateTime& now) const {
    using namespace std::chrono;
    year_month_day today{year{now.year}, month{static_cast<unsigned>(now.month)},
                         day{static_cast<unsigned>(now.day)}};
    // Adding in whole days carries over month and year ends: 30 January plus 3 days is 2 February.
    year_month_day date{sys_days{today} + days{dayDelay}};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            hour,
            min,
            sec};
}

}  // namespace game
