/*
 * Runs the reminder manager against a schedule file through two launches of the game. Going to the
 * background puts the reminders on disk through the centre, and the next launch over the same path
 * clears them. A last part feeds the centre a broken file.
 */
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/notifications/local_notification_manager.h"
#include "game/notifications/schedule_file_center.h"

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

TEST(ScheduleFileCenterTest, LeavingSchedulesBothRemindersAndTheNextStartCancelsThem) {
    support::TempDir dir("mergeline-reminders");
    std::string path = dir.File("reminders.json");
    auto launch = [&](engine::World& world) {
        auto center = std::make_shared<ScheduleFileCenter>(path);
        world.BeginBuild();
        auto* m = world.CreateObject("Notifications")->AddComponent<LocalNotificationManager>();
        m->notifications = DefaultReminders();
        m->center = center;
        m->now = [] { return LocalDateTime{2026, 12, 24, 23, 0, 0}; };
        world.EndBuild();
        return std::make_pair(center, m);
    };
    {
        engine::World world;
        auto [center, manager] = launch(world);
        manager->OnBackground();
        ASSERT_EQ(center->scheduled().size(), 2u);
        // The delay counts calendar days, not spans of 24 hours: from 23:00 on the 24th, one day
        // on at 18:00 is just 19 hours away, and three days on is the 27th.
        EXPECT_EQ(center->scheduled()[0].notification.deliveryTime,
                  (LocalDateTime{2026, 12, 25, 18, 0, 0}));
        EXPECT_EQ(center->scheduled()[1].notification.deliveryTime,
                  (LocalDateTime{2026, 12, 27, 18, 0, 0}));
    }
    // This centre shares nothing with the first but the path.
    EXPECT_EQ(ScheduleFileCenter(path).scheduled().size(), 2u) << "the schedule is on disk";
    {
        engine::World world;
        auto [center, manager] = launch(world);
        EXPECT_TRUE(center->scheduled().empty()) << "a start cancels them";
    }
    EXPECT_TRUE(ScheduleFileCenter(path).scheduled().empty());

    // Opening the stream empties the file first, and the unnamed stream closes with the statement,
    // so the centre reads just this text.
    std::ofstream(path) << "{ not json";
    support::LogCapture log;
    EXPECT_TRUE(ScheduleFileCenter(path).scheduled().empty());
    EXPECT_TRUE(log.Contains("reminders.json: unreadable reminder schedule"));
}

}  // namespace
}  // namespace game
