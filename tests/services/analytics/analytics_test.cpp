// The hub: base parameters, counters, the refusals, the lifecycle events and retention.
#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "services/quorvel_analytics/analytics.h"
#include "services/quorvel_analytics/date_time_text.h"
#include "services/quorvel_analytics/quorvel_analytics_exception.h"

#include "tests/services/analytics/analytics_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace quorvel::analytics {
namespace {

using testing::AnalyticsFixture;

using AnalyticsHubTest = AnalyticsFixture;

TEST_F(AnalyticsHubTest, AnEventWithoutParametersCarriesExactlyTheFourBaseOnes) {
    auto hub = Start();
    // Both are changed after the hub was built, so the 7 and "end" expected below show that the
    // session number and the screen are read at each send.
    sessions->number = 7;
    screen = "end";
    hub->Send("x", false);
    hub->Send("x", false);
    const Parameters& got = modules[1]->events.back().parameters;
    EXPECT_EQ(got, (Parameters{{"client_id", hub->ClientId()},
                               {"count", 2},
                               {"session_number", 7},
                               {"screen_name", "end"}}));
    // Every module gets the same event, in list order.
    EXPECT_EQ(modules[0]->events.back().parameters, got);
}

// The counters live in the fixture's store, which outlives each hub, so a second hub goes on from
// the first one's numbers.
TEST_F(AnalyticsHubTest, CountIsPerEventNameAndGrowsAcrossRuns) {
    {
        auto hub = Start();
        hub->Send("ev_level_start", {{"level", 0}}, false);
        hub->Send("ev_level_start", {{"level", 1}}, false);
        hub->Send("ev_level_complete", {{"level", 0}}, false);
    }
    // MakeHub clears the module list, so modules[0] below is the new hub's module and not the
    // destroyed one's.
    auto again = Start();
    again->Send("ev_level_start", {{"level", 2}}, false);
    // Two level starts from the first hub and one from the second make 3; the level complete
    // between them has its own counter.
    EXPECT_EQ(modules[0]->events.back().parameters.at("count"), ParameterValue(3));
    EXPECT_EQ(engine::Prefs::GetInt("ev_level_complete"), 1);
}

TEST_F(AnalyticsHubTest, WithoutBaseParametersTheMapIsUnchangedButCounted) {
    auto hub = Start();
    // With true as the last argument the hub adds none of its own parameters, yet the stored count
    // still rises to 1.
    hub->Send("raw", {{"a", "b"}}, true);
    EXPECT_EQ(modules[0]->events.back().parameters, (Parameters{{"a", "b"}}));
    EXPECT_EQ(engine::Prefs::GetInt("raw"), 1);
}

TEST_F(AnalyticsHubTest, ACallersBaseParameterNameIsRefused) {
    auto hub = Start();
    // The start has already sent its lifecycle events, so the check compares sizes and can't
    // expect an empty list.
    const std::size_t before = modules[0]->events.size();
    EXPECT_THROW(hub->Send("x", {{"count", 5}}, false), std::invalid_argument);
    EXPECT_EQ(modules[0]->events.size(), before);
}

TEST_F(AnalyticsHubTest, AnAbsentValueIsRefusedWithItsNamesAndTheScreenHint) {
    auto hub = Start();
    const std::size_t before = modules[0]->events.size();
    AnalyticsDependencies deps;
    try {
        // Base parameters are left out here so that only these two names can be reported. The
        // message lists them sorted, b before step, although step is given first.
        hub->Send("ev_tut_start", {{"step", ParameterValue()}, {"b", ParameterValue()}}, true);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Analytics can't send null parameters - you must specify next parameters of "
                  "ev_tut_start\n\nb\nstep\n");
    }
    EXPECT_EQ(modules[0]->events.size(), before);
    // A refused send still uses up a number: the counter in the store is raised although no module
    // got the event.
    EXPECT_EQ(engine::Prefs::GetInt("ev_tut_start"), 1) << "counted before the check";

    // A hub without a screen holder sends no screen name: the hint names the fix.
    deps.sessionManager = sessions;
    // Settings are handed over so that the hub needs no asset; with them unset the constructor
    // looks for the file, as the missing asset test shows.
    deps.settings = AnalyticsSettings{};
    deps.makeModules = [] { return std::vector<std::unique_ptr<IAnalyticsModule>>{}; };
    Analytics blind(std::move(deps));
    try {
        blind.Send("x", false);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Analytics can't send null parameters - you must specify next parameters of "
                  "x\n\nscreen_name\n\nMaybe, you should specify screen_name value in your "
                  "ScreenManager script\n");
    }
}

TEST_F(AnalyticsHubTest, FirstStartReportsReadyThenFirstOpenThenSessionStart) {
    auto hub = Start();
    // Only the first module writes to the journal, so an event that goes to two modules appears
    // here once.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"OnInitialize", "ev_first_open", "ev_session_start"}));
    EXPECT_EQ(modules[0]->events[0].parameters.at("count"), ParameterValue(1));
    EXPECT_FALSE(hub->GetIsFirstLaunch());

    // The next start: no first open; no session start when no session was counted.
    journal.clear();
    // The store is kept, so the first open is already known, and this answer switches off the
    // session start; only the ready callback remains.
    sessions->counted = false;
    auto again = Start();
    EXPECT_EQ(journal, (std::vector<std::string>{"OnInitialize"}));
}

TEST_F(AnalyticsHubTest, ReadyOnlyOnceEveryModuleHasReported) {
    // Of three modules only number 0 reports within Initialize (0 < 1); numbers 1 and 2 wait for
    // ReportReady.
    auto hub = MakeHub(3, 1);
    // This local counter hides the fixture's connection of the same name.
    int ready = 0;
    engine::Connection c = hub->AddOnInitialize([&] { ++ready; });
    hub->Initialize();
    modules[1]->ReportReady();
    EXPECT_EQ(ready, 0);
    modules[2]->ReportReady();
    EXPECT_EQ(ready, 1);
    // A repeated Initialize and a repeated report must both leave the counter at 1, or listeners
    // would run their start-up work twice.
    hub->Initialize();  // the one call is all there is
    modules[2]->ReportReady();
    EXPECT_EQ(ready, 1);
}

TEST_F(AnalyticsHubTest, EventsSentBeforeInitializeReachTheModulesAfterwards) {
    auto hub = MakeHub();
    // MakeHub is used instead of Start because Start would already have initialised the hub. The
    // early event must come out ahead of the first open that Initialize causes.
    hub->Send("ev_tut_start", {{"step", 0}}, false);
    hub->Initialize();
    ASSERT_FALSE(modules[0]->events.empty());
    EXPECT_EQ(modules[0]->events[0].name, "ev_tut_start");
    EXPECT_EQ(modules[0]->events[1].name, "ev_first_open");
}

TEST_F(AnalyticsHubTest, ClientIdIsMadeOnceAndABadStoredOneIsReplacedAndLogged) {
    std::string first;
    {
        auto hub = MakeHub();
        first = hub->ClientId();
    }
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(MakeHub()->ClientId(), first);

    // Each text breaks the form of 32 lower-case hex digits in another way: wrong characters and
    // length, upper case, and dashes that make it 36 long.
    for (const char* bad : {"not-an-id", "9B1D0F456216476796104077F0CC3DB7",
                            "9b1d0f45-6216-4767-9610-4077f0cc3db7"}) {
        engine::Prefs::SetString(Analytics::kClientIdKey, bad);
        // The capture opens before the hub is made, so the warning is caught whether it comes from
        // the constructor or from the first ClientId call.
        support::LogCapture warnings(engine::LogLevel::Warning);
        auto hub = MakeHub();
        EXPECT_NE(hub->ClientId(), bad);
        EXPECT_EQ(hub->ClientId().size(), 32u);
        EXPECT_EQ(engine::Prefs::GetString(Analytics::kClientIdKey), hub->ClientId());
        EXPECT_TRUE(warnings.Contains("Analytics.ClientId held no valid id")) << bad;
        EXPECT_FALSE(warnings.Contains(bad)) << "the stored text stays out of the log";
    }
}

// Starts at these hours after the first open; only the first one in [24 h, 48 h] sends it.
TEST_F(AnalyticsHubTest, RetentionIsSentOnceBetweenOneAndTwoDaysAfterTheFirstOpen) {
    // The two lists run in parallel: sends[i] is the answer expected for the start at
    // startsAtHours[i].
    struct Case {
        std::vector<double> startsAtHours;
        std::vector<bool> sends;
    };
    // Both ends of the window count, hence 24 and 48 send. In the first case 23 is too early, 24
    // sends and 49 is too late; in the fourth, 30 lies inside the window but the event has already
    // gone out. 23.99 h is 36 seconds short.
    const Case cases[] = {
        {{23, 24, 49}, {false, true, false}},
        {{47}, {true}},
        {{48}, {true}},
        {{24, 30}, {true, false}},
        {{49, 50}, {false, false}},
        {{23.99}, {false}},
    };
    for (const Case& c : cases) {
        // Emptying the store and setting the clock back gives each case its own first open;
        // otherwise the target date of the case before would still hold.
        store.DeleteAll();
        engine::WallClock::SetFixed(kStart);
        Start();  // the first open
        for (std::size_t i = 0; i < c.startsAtHours.size(); ++i) {
            engine::WallClock::SetFixed(kStart +
                                        static_cast<std::int64_t>(c.startsAtHours[i] * kHour));
            // Cleared before each start, so that an event found afterwards belongs to this start
            // alone.
            journal.clear();
            Start();
            const bool sent =
                std::find(journal.begin(), journal.end(), "ev_retention") != journal.end();
            EXPECT_EQ(sent, c.sends[i]) << "start at " << c.startsAtHours[i] << " h";
        }
    }
}

TEST_F(AnalyticsHubTest, AnUnreadableRetentionDateCountsAsNone) {
    Start();
    engine::Prefs::SetString(Analytics::kRetentionKey, "31/13/2027 25:00");
    // 30 hours lies inside the window, where a readable target would have sent the event, so its
    // absence comes from the bad date.
    engine::WallClock::SetFixed(kStart + 30 * kHour);
    journal.clear();
    support::LogCapture warnings(engine::LogLevel::Warning);
    Start();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "ev_retention"), 0);
    EXPECT_TRUE(warnings.Contains("Retention.TargetDateTime"));

    // A first open on top of it sets a new target instead of keeping the garbage.
    auto hub = Start();
    // The first open is sent by hand because this store has already had one, so no start would
    // send it again.
    hub->Send("ev_first_open", false);
    // The clock stands 30 hours after kStart and the target is 24 hours later, which gives 54. The
    // clock counts milliseconds and the text is made from seconds, hence the division.
    EXPECT_EQ(engine::Prefs::GetString(Analytics::kRetentionKey),
              DateTimeText::Format(kStart / 1000 + 54 * 3600));
}

TEST_F(AnalyticsHubTest, TheLoggerWritesEachSendOnlyWhenEnabled) {
    for (bool enabled : {false, true}) {
        AnalyticsLogger logger;
        AnalyticsSettings settings;
        settings.IsLoggerEnabled = enabled;
        logger.SetSettings(settings);
        support::LogCapture log;
        logger.Log("ev_level_start", {{"level", 2}, {"screen_name", "game"}});
        logger.LogWithoutFormat("ReleaseVersion: 13.0.0");
        if (!enabled) {
            EXPECT_TRUE(log.Lines().empty());
            continue;
        }
        // Each parameter takes a line of its own inside one log entry, so the send is a single
        // element here; the unformatted text gets only the prefix.
        EXPECT_EQ(log.Lines(),
                  (std::vector<std::string>{
                      "[IAnalytics] Send: ev_level_start params level : 2\nscreen_name : game\n",
                      "[IAnalytics] ReleaseVersion: 13.0.0"}));
    }
}

TEST_F(AnalyticsHubTest, AMissingSettingsAssetRaisesThePackagesTwoLineError) {
    support::TempDir empty("mergeline-analytics-settings");
    // The asset roots are global, so they have to be put back at the end of the test for those
    // that run later.
    engine::Assets::SetRoots(empty.Path().string());
    AnalyticsDependencies deps;
    // The settings are left unset on purpose: that sends the constructor to the asset, which the
    // empty folder can't supply.
    deps.sessionManager = sessions;
    try {
        Analytics hub(std::move(deps));
        // ADD_FAILURE doesn't return as FAIL would, so the roots are restored even when no error
        // comes.
        ADD_FAILURE() << "no error";
    } catch (const QuorvelAnalyticsException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "File not found - Quorvel Analytics Settings.asset\n"
                  "Please, setup through Quorvel/Create Analytics Settings menu\n");
    }
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
}

TEST_F(AnalyticsHubTest, TheShippedSettingsLogNothingAndNameNoCollector) {
    // Set here again so that the result doesn't depend on which tests ran before.
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    const AnalyticsSettings s = AnalyticsSettings::Load();
    EXPECT_FALSE(s.IsLoggerEnabled);
    EXPECT_TRUE(s.CollectorUrl.empty());
}

}  // namespace
}  // namespace quorvel::analytics
