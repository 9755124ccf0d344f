#pragma once

#include <compare>
#include <string>

namespace game {

/// A local date and time of day, as the device's clock reads it.
struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// "dd/MM/yyyy HH:mm:ss".
    std::string ToString() const;
    bool operator==(const LocalDateTime&) const = default;
    /// Field by field from the year down: earlier moments order first.
    auto operator<=>(const LocalDateTime&) const = default;
};

/// One reminder's channel and its delivery: a time of day some days after today.
struct ChannelData {
    std::string id;
    std::string name;
    std::string description;
    /// Shown as is.
    std::string title;
    /// Localisation key of the text.
    std::string textKey;
    int hour = 0;
    int min = 0;
    int sec = 0;
    int dayDelay = 0;

    /// Today's date (from `now`) at hour:min:sec, plus `dayDelay` days; may lie in the past.
    LocalDateTime GetDeliveryTime(const LocalDateTime& now) const;
};

}  // namespace game
