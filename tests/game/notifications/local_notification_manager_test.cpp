/*
 * Checks when and how local notifications are handed to the operating system. A recording center
 * takes the system's place and logs each request, while the fixture builds a manager with that
 * center, a fake localizer and a fixed clock. ChannelData's delivery time is tested alone first;
 * the manager is then followed through startup, going to the background and coming back. Startup
 * already makes requests, so a test that looks at later ones clears or ignores them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/notifications/local_notification_manager.h"

#include "tests/support/log_capture.h"

namespace game {
namespace {

// Records what the game asked of the operating system, in order.
class RecordingCenter : public INotificationCenter {
public:
    std::vector<std::string> calls;
    // Tests put ids here for channels that exist beforehand. Registering adds to the list, so a
    // channel reports as enabled from then on.
    std::vector<std::string> enabled;
    std::vector<OutgoingNotification> sent;

    void CancelAllNotifications() override { calls.push_back("cancel"); }
    void CancelAllDisplayedNotifications() override { calls.push_back("cancel displayed"); }
    void CancelAllScheduledNotifications() override { calls.push_back("cancel scheduled"); }
    // Unknown ids give false, which is what leads the manager to register the channel.
    bool IsChannelEnabled(const std::string& id) const override {
        for (const auto& e : enabled) {
            if (e == id) return true;
        }
        return false;
    }
    void RegisterChannel(const std::string& id, const std::string&, int importance,
                         const std::string&) override {
        calls.push_back("register " + id + " " + std::to_string(importance));
        enabled.push_back(id);
    }
    void SendNotification(const OutgoingNotification& n, const std::string& channel) override {
        calls.push_back("send " + channel);
        sent.push_back(n);
    }
};

TEST(ChannelDataTest, DeliveryIsTodaysDatePlusTheDelayAtTheTimeOfDay) {
    ChannelData c;
    c.hour = 18;
    c.dayDelay = 1;
    struct Case {
        LocalDateTime now;
        LocalDateTime expected;
    };
    // The date moves by whole days and the time of day is replaced, so the hour of the call has no
    // influence. The cases also cross a year's end and reach 29 February in the leap year 2028.
    for (const Case& k : {
             Case{{2026, 12, 24, 9, 0, 0}, {2026, 12, 25, 18, 0, 0}},
             Case{{2026, 12, 24, 23, 59, 59}, {2026, 12, 25, 18, 0, 0}},  // late: still tomorrow
             Case{{2026, 12, 31, 20, 0, 0}, {2027, 1, 1, 18, 0, 0}},
             Case{{2028, 2, 28, 1, 0, 0}, {2028, 2, 29, 18, 0, 0}},
         }) {
        EXPECT_EQ(c.GetDeliveryTime(k.now), k.expected) << k.now.ToString();
    }
    c.dayDelay = 0;
    EXPECT_EQ(c.GetDeliveryTime({2026, 12, 24, 20, 0, 0}), (LocalDateTime{2026, 12, 24, 18, 0, 0}))
        << "a time already past today stays in the past";
}

struct LocalNotificationManagerTest : ::testing::Test {
    std::shared_ptr<RecordingCenter> center = std::make_shared<RecordingCenter>();
    engine::World world;

    LocalNotificationManager* Make(std::vector<LocalNotification> assets) {
        // Everything the manager depends on is assigned before EndBuild, because its startup runs
        // there and already uses the center.
        world.BeginBuild();
        auto* m = world.CreateObject("Notifications")->AddComponent<LocalNotificationManager>();
        m->notifications = std::move(assets);
        m->center = center;
        // The brackets mark text that went through localization, which separates a translated key
        // from a string passed on as it is.
        m->localize = [](const std::string& key) { return "<" + key + ">"; };
        // A fixed late evening, 23:10, is past the 18:00 delivery hour, so the result cannot
        // depend on when the test is run.
        m->now = [] { return LocalDateTime{2026, 12, 24, 23, 10, 0}; };
        world.EndBuild();
        return m;
    }
    static LocalNotification Daily() {
        // The 18 is the hour and the closing 1 the delay in days, which from the fixed clock gives
        // 25 December 2026 at 18:00.
        return {{"daily", "Daily", "daily level", "Mergeline", "Reminder.Daily", 18, 0, 0, 1}};
    }
};

TEST_F(LocalNotificationManagerTest, StartCancelsEverythingThenRegistersMissingChannels) {
    // One of the two channels is enabled beforehand, so only "daily" may be registered, and only
    // after the three cancellations.
    center->enabled = {"known"};
    LocalNotification known = Daily();
    known.data.id = "known";
    // The capture has to exist before Make, since the message is logged during startup.
    support::LogCapture log;
    Make({Daily(), known});
    EXPECT_EQ(center->calls, (std::vector<std::string>{"cancel", "cancel displayed",
                                                       "cancel scheduled", "register daily 3"}));
    EXPECT_TRUE(log.Contains("Notifications: ClearAll"));
}

TEST_F(LocalNotificationManagerTest, BackgroundSendsOnePerAssetAndForegroundCancels) {
    LocalNotificationManager* m = Make({Daily()});
    center->calls.clear();
    support::LogCapture log;
    m->OnBackground();
    ASSERT_EQ(center->sent.size(), 1u);
    const OutgoingNotification& n = center->sent[0];
    EXPECT_EQ(n.title, "Mergeline");
    // The title arrives unchanged while the text is looked up by its key, hence the brackets here
    // only.
    EXPECT_EQ(n.text, "<Reminder.Daily>");
    EXPECT_EQ(n.smallIcon, "small");
    EXPECT_EQ(n.largeIcon, "large");
    EXPECT_EQ(n.deliveryTime, (LocalDateTime{2026, 12, 25, 18, 0, 0}));
    EXPECT_TRUE(log.Contains("(ANDROID) Send Notification: daily level (25/12/2026 18:00:00)"));

    // The list holds one asset, so index 5 is out of range and is answered with a log line.
    m->Send(5);
    EXPECT_TRUE(log.Contains("Notifications: No channel"));
    m->OnForeground();
    EXPECT_EQ(center->calls.back(), "cancel scheduled");
}

TEST_F(LocalNotificationManagerTest, WithoutAssetsTheBackgroundSendsAndLogsNothing) {
    LocalNotificationManager* m = Make({});
    // The capture starts after Make, so startup's own log line is not counted and the log must
    // stay empty.
    support::LogCapture log;
    m->OnBackground();
    EXPECT_TRUE(center->sent.empty());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace game
