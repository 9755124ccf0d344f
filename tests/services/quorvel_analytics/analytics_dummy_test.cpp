/*
 * Pins down how AnalyticsDummy behaves with no real service behind it: its initialize callbacks
 * run inside Initialize itself, both Send forms leave just a warning line, and the first-launch
 * flag is held by the object.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "services/quorvel_analytics/analytics_dummy.h"

#include "tests/support/log_capture.h"

namespace quorvel::analytics {
namespace {

TEST(AnalyticsDummyTest, InitializeReportsReadyAtOnce) {
    AnalyticsDummy analytics;
    int ready = 0;
    int removed = 0;
    engine::Connection kept = analytics.AddOnInitialize([&] { ++ready; });
    engine::Connection dropped = analytics.AddOnInitialize([&] { ++removed; });
    analytics.RemoveOnInitialize(dropped);
    {
        // This Connection ends with the block, before Initialize runs. With removed still 0
        // afterwards, letting a Connection go is shown to drop its listener just as
        // RemoveOnInitialize does.
        engine::Connection ended = analytics.AddOnInitialize([&] { ++removed; });
    }
    // An empty function gives back an unconnected Connection.
    EXPECT_FALSE(analytics.AddOnInitialize({}).Connected());
    analytics.Initialize();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(removed, 0);
}

TEST(AnalyticsDummyTest, BothSendFormsOnlyWarn) {
    support::LogCapture warnings(engine::LogLevel::Warning);
    AnalyticsDummy analytics;
    analytics.Send("ev_level_start", {{"level", 0}}, false);
    analytics.Send("ev_tut_complete", false);
    const std::string w = "[IAnalytics] You are using Dummy class now";
    EXPECT_EQ(warnings.Lines(), (std::vector<std::string>{w, w}));
}

TEST(AnalyticsDummyTest, NoSessionStartAndFirstLaunchHeldInMemory) {
    AnalyticsDummy analytics;
    EXPECT_FALSE(analytics.ShouldSendSessionStart());
    EXPECT_TRUE(analytics.GetIsFirstLaunch());
    analytics.SetIsFirstLaunch(false);
    EXPECT_FALSE(analytics.GetIsFirstLaunch());
}

}  // namespace
}  // namespace quorvel::analytics
