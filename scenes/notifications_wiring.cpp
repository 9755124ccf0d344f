/*
 * Sets up the local reminders for a run and offers a dump of what is scheduled. WireNotifications
 * reads the reminder data, creates one object that survives scene loads, and gives its manager and
 * its host component the same schedule center and the same local clock. From then on application
 * events drive the manager: pause schedules, resume cancels, and while paused the host polls the
 * center for reminders now due. The schedule path must be set before wiring, because the center is
 * built from it there.
 */
#include "scenes/notifications_wiring.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/application_events.h"
#include "engine/platform/notification_center.h"
#include "engine/platform/wall_clock.h"
#include "game/notifications/local_notification.h"
#include "game/notifications/local_notification_manager.h"
#include "game/notifications/schedule_file_center.h"
#include "game/ui/localization/localizator.h"

namespace scenes {
namespace {

constexpr const char* kAppName = "Mergeline";
constexpr float kDueCheckSeconds = 1;

std::string& ScheduleFile() {
    static std::string path;
    return path;
}

// Weak, so the dump never keeps the center alive; the host component holds a shared reference to
// it.
std::weak_ptr<game::ScheduleFileCenter>& CurrentCenter() {
    static std::weak_ptr<game::ScheduleFileCenter> center;
    return center;
}

// The device's local time of day, from the calendar clock.
game::LocalDateTime LocalNow() {
    std::time_t t = static_cast<std::time_t>(engine::WallClock::NowSeconds());
    std::tm local{};
    // Fills a local struct, not the shared buffer of localtime. The calendar fields need shifting:
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 2 mean March 2025.
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

// Hands the manager the application's moves and, while the game sits in the background,
// shows each reminder as it falls due.
class ReminderHost : public engine::Component {
public:
    std::shared_ptr<game::ScheduleFileCenter> center;
    engine::WeakRef<game::LocalNotificationManager> manager;

    void Start() override {
        pause_ = engine::ApplicationEvents::OnPause().Connect([this] {
            if (auto* m = manager.Get()) m->OnBackground();
        });
        resume_ = engine::ApplicationEvents::OnResume().Connect([this] {
            if (auto* m = manager.Get()) m->OnForeground();
        });
        // Quitting from the background has scheduled them already.
        quit_ = engine::ApplicationEvents::OnQuit().Connect([this] {
            if (auto* m = manager.Get(); m && !engine::ApplicationEvents::IsPaused()) {
                m->OnBackground();
            }
        });
    }
    void Update() override {
        if (!engine::ApplicationEvents::IsPaused() || !center) return;
        // Unscaled time keeps the check running even if the game's time scale is 0. The remainder
        // is dropped at each check: with frames of 0.4 s it runs every 1.2 s.
        sinceCheck_ += engine::Time::unscaledDeltaTime();
        if (sinceCheck_ < kDueCheckSeconds) return;
        sinceCheck_ = 0;
        for (const auto& due : center->TakeDue(LocalNow())) {
            engine::Log::Info("Reminder due: " + due.notification.title + ": " +
                              due.notification.text);
            engine::NotificationCenter::Show(kAppName, due.notification.title,
                                             due.notification.text);
        }
    }

private:
    // The handlers capture this component, so their connections are kept as its members.
    engine::Connection pause_;
    engine::Connection resume_;
    engine::Connection quit_;
    float sinceCheck_ = 0;
};

}  // namespace

void SetReminderScheduleFile(const std::string& path) {
    ScheduleFile() = path;
}

void WireNotifications(engine::World& w) {
    // The manager's object outlives its scene, so later scenes find it here and add no second one.
    if (game::LocalNotificationManager::Instance()) return;
    std::vector<game::LocalNotification> reminders;
    try {
        // If this throws, the list stays empty and the manager is still built, just with nothing
        // to schedule.
        reminders = game::LocalNotification::ReadAll();
    } catch (const std::exception& e) {
        // Bad reminder data costs the reminders, never the game.
        engine::Log::Error(std::string("Reminders off: ") + e.what());
    }
    auto center = std::make_shared<game::ScheduleFileCenter>(ScheduleFile());
    CurrentCenter() = center;
    // Both components get their fields between BeginBuild and EndBuild; keep any new setup inside
    // the pair.
    w.BeginBuild();
    engine::GameObject* o = w.CreateObject("Local Notifications");
    w.DontDestroyOnLoad(o);
    auto* manager = o->AddComponent<game::LocalNotificationManager>();
    manager->notifications = std::move(reminders);
    manager->center = center;
    manager->localize = [](const std::string& key) { return game::Localizator::GetTextValue(key); };
    manager->now = LocalNow;
    auto* host = o->AddComponent<ReminderHost>();
    host->center = center;
    host->manager.Reset(manager);
    w.EndBuild();
}

nlohmann::json ScheduledReminders() {
    nlohmann::json list = nlohmann::json::array();
    auto center = CurrentCenter().lock();
    if (!center) return list;
    // Days from today rather than a date, so that a dump does not change with the day it was
    // made on (the log and the schedule file carry the dates).
    using namespace std::chrono;
    game::LocalDateTime now = LocalNow();
    // Counting whole calendar days makes the difference right across month ends: 31 January to 2
    // February gives 2. The time of day plays no part, so at 23:50 a reminder for 00:10 is already
    // 1 day away.
    auto dayOf = [](const game::LocalDateTime& t) {
        return sys_days{year{t.year} / t.month / t.day};
    };
    for (const auto& s : center->scheduled()) {
        const game::LocalDateTime& at = s.notification.deliveryTime;
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", at.hour, at.minute, at.second);
        list.push_back({{"channel", s.channel},
                        {"title", s.notification.title},
                        {"text", s.notification.text},
                        {"inDays", (dayOf(at) - dayOf(now)).count()},
                        {"time", time}});
    }
    return list;
}

}  // namespace scenes
