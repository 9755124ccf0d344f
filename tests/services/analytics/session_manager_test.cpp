// Sessions: a start counts one unless the game was paused or quit at most five minutes before;
// the upgrade counter beside it.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/application_events.h"
#include "engine/platform/wall_clock.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "services/quorvel_analytics/date_time_text.h"
#include "services/quorvel_analytics/session_manager.h"
#include "services/quorvel_analytics/upgrade_manager.h"

#include "tests/support/log_capture.h"

namespace quorvel::analytics {
namespace {

// The store belongs to the fixture while worlds and managers are made inside each simulated
// process, so preferences are all that passes from one process to the next, as on a device.
class SessionManagerTest : public ::testing::Test {
protected:
    // 2027-03-15 10:00:00 UTC; the tests run their processes in universal time.
    static constexpr std::int64_t kTen = 1'805'104'800;

    engine::MemoryPreferencesStore store;

    void SetUp() override {
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the changed TZ; some of its time functions may otherwise go
        // on using the zone read earlier.
        tzset();
        engine::Prefs::SetStore(&store);
        engine::ApplicationEvents::ResetState();
    }
    void TearDown() override {
        engine::Prefs::SetStore(nullptr);
        engine::WallClock::Reset();
        engine::ApplicationEvents::ResetState();
    }

    /// One process: starts at `startSeconds`, then quits at `quitSeconds` (if given).
    bool Process(std::int64_t startSeconds, std::optional<std::int64_t> quitSeconds = {}) {
        // Application events and the clock are global, so a new process must first drop what the
        // previous one left there. The clock takes milliseconds, hence the factor of 1000.
        engine::ApplicationEvents::ResetState();
        engine::WallClock::SetFixed(startSeconds * 1000);
        engine::World world;
        SessionManager sessions(&world);
        world.Step(1.0f / 60.0f);
        // Read before the quit, so the answer reflects only the start and the time stored by an
        // earlier process.
        const bool counted = sessions.ShouldSendSessionStart();
        // Without a quit time the process ends with no Quit event, like one that is killed, and
        // the stored time is whatever the start left.
        if (quitSeconds) {
            engine::WallClock::SetFixed(*quitSeconds * 1000);
            engine::ApplicationEvents::Quit();
        }
        return counted;
    }
    std::string Stored() const {
        return engine::Prefs::GetString(SessionManagerHandler::kSessionTimerKey, "");
    }
};

// With no stored time the start counts. It also writes no time itself: the key is absent until a
// pause, a quit or a start that counts nothing.
TEST_F(SessionManagerTest, TheFirstStartCountsSessionOne) {
    engine::WallClock::SetFixed(kTen * 1000);
    engine::World world;
    SessionManager sessions(&world);
    EXPECT_TRUE(sessions.ShouldSendSessionStart());
    EXPECT_EQ(sessions.GetSessionNumber(), 1);
    EXPECT_FALSE(engine::Prefs::HasKey(SessionManagerHandler::kSessionTimerKey));
    world.Step(1.0f / 60.0f);
    EXPECT_NE(world.Find("Session Handler"), nullptr);
}

TEST_F(SessionManagerTest, ARestartCountsOnlyMoreThanFiveMinutesAfterTheQuit) {
    struct Case {
        std::int64_t restartAfter;  // seconds after the quit at 10:00:00
        bool counts;
    };
    // The limit is inclusive: after a quit at 10:00:00, a start at 10:05:00 continues the session
    // and one at 10:05:01 opens session 2.
    for (Case c : {Case{299, false}, Case{300, false}, Case{301, true}, Case{3600, true}}) {
        // Each case needs an empty store, so that its first process counts session 1 and the
        // expected totals of 1 or 2 hold.
        store.DeleteAll();
        Process(kTen - 60, kTen);
        ASSERT_EQ(Stored(), "03/15/2027 10:00:00");
        EXPECT_EQ(Process(kTen + c.restartAfter), c.counts) << c.restartAfter;
        EXPECT_EQ(engine::Prefs::GetInt(SessionManagerHandler::kSessionKey), c.counts ? 2 : 1);
        if (!c.counts) {
            EXPECT_EQ(Stored(), DateTimeText::Format(kTen + c.restartAfter))
                << "a start that counts nothing moves the time";
        }
    }
}

// Sessions are decided at a start, never at a resume, so an hour away leaves the number at 1. The
// second pause replaces the stored 10:00:00 with 11:01:40, and the next start is measured from
// there.
TEST_F(SessionManagerTest, AnHourInTheBackgroundCountsNothingUntilTheNextRestart) {
    engine::WallClock::SetFixed(kTen * 1000);
    {
        engine::World world;
        SessionManager sessions(&world);
        engine::ApplicationEvents::Pause();
        EXPECT_EQ(Stored(), "03/15/2027 10:00:00");
        engine::WallClock::SetFixed((kTen + 3600) * 1000);
        engine::ApplicationEvents::Resume();
        EXPECT_EQ(sessions.GetSessionNumber(), 1);
        engine::WallClock::SetFixed((kTen + 3700) * 1000);
        engine::ApplicationEvents::Pause();
    }
    EXPECT_FALSE(Process(kTen + 3700 + 120)) << "two minutes after the last pause";
    // The previous start, at 11:03:40, counted nothing and so moved the stored time to itself;
    // this one comes 301 seconds later, just past the limit.
    EXPECT_TRUE(Process(kTen + 3700 + 120 + 301));
}

// Ten seconds after a readable quit time would not count, so a true result shows that text which
// cannot be parsed is treated as no time at all.
TEST_F(SessionManagerTest, AnUnreadableStoredTimeCountsASession) {
    Process(kTen, kTen);
    engine::Prefs::SetString(SessionManagerHandler::kSessionTimerKey, "yesterday");
    EXPECT_TRUE(Process(kTen + 10));
}

// The logged number is the count after the increment, so the second call writes 2.
TEST_F(SessionManagerTest, UpgradeCountGrowsAndLogsEachStep) {
    support::LogCapture log;
    UpgradeManager upgrades;
    EXPECT_EQ(upgrades.GetUpgradesCount(), 0);
    upgrades.IncrementUpgradeCount();
    upgrades.IncrementUpgradeCount();
    EXPECT_EQ(upgrades.GetUpgradesCount(), 2);
    EXPECT_TRUE(log.Contains("[IUpgradeManager] IncrementUpgradeCount To 2"));
}

TEST(DateTimeTextTest, WritesAndReadsTheStoredFormExactly) {
    EXPECT_EQ(DateTimeText::Format(0), "01/01/1970 00:00:00");
    EXPECT_EQ(DateTimeText::Format(DateTimeText::MinDateSeconds()), DateTimeText::kMinDate);
    // Both texts name the same day, so the difference is the time of day alone: 64800 + 300 + 9 =
    // 65109 seconds.
    EXPECT_EQ(DateTimeText::Parse("03/15/2024 18:05:09"),
              DateTimeText::Parse("03/15/2024 00:00:00").value() + 18 * 3600 + 5 * 60 + 9);
    // These are 2000-02-29 00:00:00, a leap day in a century year, and 2099-12-31 23:59:59, which
    // no longer fits in a signed 32-bit count of seconds.
    for (std::int64_t t : {std::int64_t{951'782'400}, std::int64_t{4'102'444'799}}) {
        EXPECT_EQ(DateTimeText::Parse(DateTimeText::Format(t)), t);
    }
    // Parsing takes exactly the form that Format writes: two-digit fields, slashes and nothing
    // after the seconds. Dates and times that do not exist, such as February 30 or hour 24, are
    // refused rather than rolled over.
    for (const char* bad : {"", "3/15/2024 18:05:09", "02/30/2024 00:00:00", "13/01/2024 00:00:00",
                            "03/15/2024 24:00:00", "03-15-2024 18:05:09", "03/15/2024 18:05:09 ",
                            "00/00/0000 00:00:00"}) {
        EXPECT_FALSE(DateTimeText::Parse(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace quorvel::analytics
