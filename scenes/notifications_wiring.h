#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace scenes {

/// Where the desktop keeps the reminder schedule (the data folder's reminders.json); set
/// before the first scene. Empty: reminders are scheduled in memory only.
void SetReminderScheduleFile(const std::string& path);

/// Once per run: the reminder manager with the game's reminders, kept across scene loads. It
/// cancels everything at start, schedules the reminders when the game goes to the background
/// (and when it quits from the foreground), and cancels them when it comes back. While the
/// game sits in the background, a reminder that falls due is shown through the desktop's
/// notification service.
void WireNotifications(engine::World& world);

/// The reminders now scheduled, for the dump: [{"channel", "title", "text", "inDays" (days
/// after today), "time" ("18:00:00")}].
nlohmann::json ScheduledReminders();

}  // namespace scenes
