/*
 * Keeps a list of channel ids and a list of scheduled reminders in memory and mirrors both to a
 * JSON file. The constructor loads the file once; from then on memory is the truth, and a change
 * to either list writes the whole file again. Reminders enter through SendNotification and leave
 * through TakeDue or a cancel. File trouble is logged rather than thrown, and the lists in memory
 * stay usable.
 */
#include "game/notifications/schedule_file_center.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/notifications/local_notification.h"

namespace game {
namespace {

// Six bare numbers make a JSON array, such as [2030, 5, 9, 18, 0, 0] for 9 May 2030 at 18:00:00.
// DateFrom reads them back by position, so the order must match in both.
nlohmann::json ToJson(const LocalDateTime& t) {
    return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

// at() throws when the array is too short, and get throws when an element is not a number; Load
// catches both.
LocalDateTime DateFrom(const nlohmann::json& j) {
    return {j.at(0).get<int>(), j.at(1).get<int>(), j.at(2).get<int>(),
            j.at(3).get<int>(), j.at(4).get<int>(), j.at(5).get<int>()};
}

}  // namespace

ScheduleFileCenter::ScheduleFileCenter(std::string path) : path_(std::move(path)) {
    Load();
}

void ScheduleFileCenter::CancelAllNotifications() {
    CancelAllScheduledNotifications();
}

void ScheduleFileCenter::CancelAllScheduledNotifications() {
    // With nothing scheduled the file is already right, so no write is made.
    if (scheduled_.empty()) return;
    scheduled_.clear();
    Save();
}

// A channel counts as enabled once its id has been registered; there is no way to switch one off
// here.
bool ScheduleFileCenter::IsChannelEnabled(const std::string& id) const {
    for (const auto& c : channels_) {
        if (c == id) return true;
    }
    return false;
}

// Only the id is kept, and a repeated registration neither adds a duplicate nor writes the file.
void ScheduleFileCenter::RegisterChannel(const std::string& id, const std::string&, int,
                                         const std::string&) {
    if (IsChannelEnabled(id)) return;
    channels_.push_back(id);
    Save();
}

void ScheduleFileCenter::SendNotification(const OutgoingNotification& notification,
                                          const std::string& channelId) {
    scheduled_.push_back({channelId, notification});
    Save();
}

std::vector<ScheduleFileCenter::Scheduled> ScheduleFileCenter::TakeDue(const LocalDateTime& now) {
    std::vector<Scheduled> due;
    std::vector<Scheduled> later;
    // The comparison includes equality, so a reminder for 18:00:00 is due at exactly 18:00:00.
    // Both halves keep their relative order, and each entry is moved out, which is fine because
    // scheduled_ is replaced right after.
    for (Scheduled& s : scheduled_) {
        (s.notification.deliveryTime <= now ? due : later).push_back(std::move(s));
    }
    scheduled_ = std::move(later);
    if (!due.empty()) Save();
    return due;
}

void ScheduleFileCenter::Load() {
    if (path_.empty()) return;  // kept in memory only
    std::ifstream in(path_);
    if (!in) return;  // nothing scheduled yet
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        // A missing list reads as an empty one; a root that is not an object throws and ends in
        // the catch below.
        for (const auto& c : j.value("channels", nlohmann::json::array())) {
            channels_.push_back(c.get<std::string>());
        }
        for (const auto& s : j.value("scheduled", nlohmann::json::array())) {
            OutgoingNotification n{s.at("title").get<std::string>(),
                                   s.at("text").get<std::string>(),
                                   s.at("smallIcon").get<std::string>(),
                                   s.at("largeIcon").get<std::string>(), DateFrom(s.at("at"))};
            scheduled_.push_back({s.at("channel").get<std::string>(), n});
        }
    } catch (const std::exception& e) {
        // The failure may come after some entries were already added, so both lists are emptied
        // rather than left half filled.
        channels_.clear();
        scheduled_.clear();
        engine::Log::Warning(path_ + ": unreadable reminder schedule, starting empty (" + e.what() +
                             ")");
    }
}

void ScheduleFileCenter::Save() const {
    if (path_.empty()) return;
    nlohmann::json j;
    j["channels"] = channels_;
    j["scheduled"] = nlohmann::json::array();
    for (const Scheduled& s : scheduled_) {
        // Each inner pair starts with a string, which makes the JSON library build an object here
        // and not an array of arrays.
        j["scheduled"].push_back({{"channel", s.channel},
                                  {"title", s.notification.title},
                                  {"text", s.notification.text},
                                  {"smallIcon", s.notification.smallIcon},
                                  {"largeIcon", s.notification.largeIcon},
                                  {"at", ToJson(s.notification.deliveryTime)}});
    }
    // Written beside and renamed over, so a crash never leaves half a file.
    std::string temp = path_ + ".tmp";
    {
        // The inner block closes the stream before the rename. A failed write returns early,
        // leaving the previous file in place.
        std::ofstream out(temp, std::ios::trunc);
        out << j.dump(2);
        if (!out) {
            engine::Log::Warning(path_ + ": cannot write the reminder schedule");
            return;
        }
    }
    if (std::rename(temp.c_str(), path_.c_str()) != 0) {
        engine::Log::Warning(path_ + ": cannot write the reminder schedule");
    }
}

std::vector<LocalNotification> DefaultReminders() {
    // The values fill ChannelData by position: id, name, description, title, textKey, then hour,
    // min, sec, dayDelay. So 18, 0, 0, 3 means 18:00:00 three days on. They bypass the range
    // checks of LocalNotification::Read.
    return {
        {{"daily_level", "Daily level", "come back for your daily level", "Mergeline",
          "Reminder.DailyLevel", 18, 0, 0, 1}},
        {{"come_back", "Come back", "the chain misses you", "Mergeline", "Reminder.ComeBack", 18, 0,
          0, 3}},
    };
}

}  // namespace game
