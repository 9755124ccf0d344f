/*
 * Checks the countdown timers end to end: their JSON form, their ticking over frames, and their
 * survival in the preferences store when the game closes. A controller is given its callbacks,
 * then launched, which loads the stored list, and only after that may it create timers; creating
 * and completing a timer write the list back. Time moves either by Frames, at 60 a second, or by a
 * jump of WallClock, which the timers notice at a tick or when the time provider is read.
 */
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/preferences_store.h"
#include "game/adfree/i_callback_executor.h"
#include "game/adfree/timer.h"
#include "game/adfree/timer_controller.h"
#include "game/adfree/timer_data.h"

#include "tests/game/adfree/timer_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using std::chrono::days;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr const char* kKey = "TimerController.Timers";

// Writes down what its timer told it.
class Listener : public ICallbackExecutor {
public:
    explicit Listener(std::string id) : id_(std::move(id)) {}
    std::vector<std::string> heard;
    std::string GetTimerGuid() const override { return id_; }
    void ExecuteWhenComplete() override { heard.push_back("complete"); }
    void ExecuteWhenStart() override { heard.push_back("start"); }
    // Seconds are written as a bare number, so one list shows the order of start, ticks and
    // completion.
    void ExecuteWhenTick(std::int32_t s) override { heard.push_back(std::to_string(s)); }

private:
    std::string id_;
};

TEST(TimersJsonTest, WritesTheCompactFormAndReadsItBackTo100Nanoseconds) {
    DateTime base = DateTime{std::chrono::milliseconds{TimerFixture::kStartMs}};
    // 123,456,700 ns are 1,234,567 steps of 100 ns, hence .1234567 with seven digits; 500 ms lose
    // their trailing zeros and become .5, and a whole second gets no fraction at all.
    Timers timers({{"DisableAds", base + std::chrono::duration_cast<Ticks>(
                                             std::chrono::nanoseconds{123'456'700})},
                   {"Half", base + milliseconds{500}},
                   {"Whole", base}});
    std::string text = timers.ToJson();
    EXPECT_EQ(
        text,
        R"({"ActiveTimers":[{"Guid":"DisableAds","TargetDateTime":"2026-12-25T10:00:00.1234567Z"},)"
        R"({"Guid":"Half","TargetDateTime":"2026-12-25T10:00:00.5Z"},)"
        R"({"Guid":"Whole","TargetDateTime":"2026-12-25T10:00:00Z"}]})");
    Timers back;
    std::string why;
    ASSERT_TRUE(Timers::FromJson(text, back, why)) << why;
    ASSERT_EQ(back.ActiveTimers.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.ActiveTimers[i].Guid, timers.ActiveTimers[i].Guid);
        EXPECT_EQ(back.ActiveTimers[i].TargetDateTime, timers.ActiveTimers[i].TargetDateTime);
    }
}

// Each text breaks the form in one way: broken JSON, a wrong container, a missing or mistyped
// field, month 13, 30 February, a space for the T, no Z, hour 24, eight fraction digits, a dot
// without digits, and last two valid entries with one Guid.
TEST(TimersJsonTest, RefusesAnythingButTheStoredForm) {
    const char* good = R"("2026-12-25T10:00:00Z")";
    auto list = [](const std::string& entry) { return R"({"ActiveTimers":[)" + entry + "]}"; };
    for (const std::string& text : {
             std::string("{ not json"),
             std::string("[]"),
             std::string(R"({"ActiveTimers":{}})"),
             list("7"),
             list(R"({"TargetDateTime":)" + std::string(good) + "}"),
             list(R"({"Guid":5,"TargetDateTime":)" + std::string(good) + "}"),
             list(R"({"Guid":"a"})"),
             list(R"({"Guid":"a","TargetDateTime":"2026-13-01T00:00:00Z"})"),
             list(R"({"Guid":"a","TargetDateTime":"2026-02-30T00:00:00Z"})"),
             list(R"({"Guid":"a","TargetDateTime":"2026-12-25 10:00:00Z"})"),
             list(R"({"Guid":"a","TargetDateTime":"2026-12-25T10:00:00"})"),
             list(R"({"Guid":"a","TargetDateTime":"2026-12-25T24:00:00Z"})"),
             list(R"({"Guid":"a","TargetDateTime":"2026-12-25T10:00:00.12345678Z"})"),
             list(R"({"Guid":"a","TargetDateTime":"2026-12-25T10:00:00.Z"})"),
             list(R"({"Guid":"a","TargetDateTime":)" + std::string(good) +
                  R"(},{"Guid":"a","TargetDateTime":)" + good + "}"),
         }) {
        // Starts with one entry, so that a refused parse which cleared or filled the list would
        // show in its size.
        Timers out(std::vector<TimerData>{{"kept", DateTime{}}});
        std::string why;
        EXPECT_FALSE(Timers::FromJson(text, out, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
        EXPECT_EQ(out.ActiveTimers.size(), 1u) << "untouched: " << text;
    }
}

using TimerControllerTest = TimerFixture;

// Traces 2.5 s: the count starts at 2, the first second gives 1, the next gives 0 and completes,
// half a second before the stored target.
TEST_F(TimerControllerTest, ATimerTwoAndAHalfSecondsAheadCountsWholeSecondsAndCompletes) {
    TimerController timers;
    auto listener = std::make_shared<Listener>("Egg");
    timers.AddCallback(listener);
    timers.LaunchService(nullptr);
    timers.CreateTimer("Egg", Start() + milliseconds{2500});
    EXPECT_TRUE(timers.IsUnderTimer("Egg"));
    EXPECT_EQ(store.GetString(kKey, ""),
              R"({"ActiveTimers":[{"Guid":"Egg","TargetDateTime":"2026-12-25T10:00:02.5Z"}]})");
    ASSERT_NE(timers.GetTimer("Egg"), nullptr);
    EXPECT_EQ(timers.GetTimer("Egg")->gameObject().name, "Timer Egg");
    EXPECT_EQ(timers.GetTimer("Egg")->Seconds(), 2) << "2.5 rounds to even";

    // 59 frames stop just short of the first second, 61 are just past it, and 121 just past the
    // next.
    Frames(59);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"start"}));
    Frames(2);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"start", "1"}));
    Frames(60);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"start", "1", "0", "0", "complete"}))
        << "two whole seconds after the start, 0 told twice";
    EXPECT_FALSE(timers.IsUnderTimer("Egg"));
    // Completing the last timer stores an empty list and keeps the key, whereas Clean removes the
    // key.
    EXPECT_EQ(store.GetString(kKey, ""), R"({"ActiveTimers":[]})");
    Frames(1);
    EXPECT_EQ(world->Find("Timer Egg"), nullptr);
}

TEST_F(TimerControllerTest, ATimerDueWhileTheGameWasClosedCompletesAtLaunchAndAnotherResumes) {
    {
        // This controller ends with the block, so just the stored list reaches the one below.
        TimerController timers;
        timers.LaunchService(nullptr);
        timers.CreateTimer("Short", Start() + seconds{30});
        timers.CreateTimer("Long", Start() + days{1});
    }
    Restart();
    // 60 s away is past the 30 s of Short and leaves Long 86400 - 60 = 86340 s.
    engine::WallClock::Advance(60'000);  // a minute away
    TimerController timers;
    auto shortOne = std::make_shared<Listener>("Short");
    auto longOne = std::make_shared<Listener>("Long");
    timers.AddCallback(shortOne);
    timers.AddCallback(longOne);
    support::LogCapture log;
    bool launched = false;
    timers.LaunchService([&] { launched = true; });
    EXPECT_TRUE(launched);
    // Short is finished without being started again, so it hears no start; Long is recreated and
    // hears one.
    EXPECT_EQ(shortOne->heard, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(longOne->heard, (std::vector<std::string>{"start"}));
    EXPECT_FALSE(timers.IsUnderTimer("Short"));
    EXPECT_TRUE(timers.IsUnderTimer("Long"));
    EXPECT_TRUE(log.Contains("Recreate Long Target Date 12/26/2026 10:00:00"));
    EXPECT_FALSE(log.Contains("Recreate Short"));
    ASSERT_TRUE(timers.Data().has_value());
    ASSERT_EQ(timers.Data()->ActiveTimers.size(), 1u);
    EXPECT_EQ(timers.Data()->ActiveTimers[0].Guid, "Long");
    EXPECT_EQ(timers.GetTimer("Long")->Seconds(), 86400 - 60);
}

TEST_F(TimerControllerTest, TheClockJumpingADayAheadEndsTheCountdownAtTheNextTick) {
    TimerController timers;
    auto listener = std::make_shared<Listener>("DisableAds");
    timers.AddCallback(listener);
    timers.LaunchService(nullptr);
    timers.CreateTimer("DisableAds", Start() + days{1});
    // Two seconds of 60 frames each take the count from 86400 down to 86398.
    Frames(120);
    EXPECT_EQ(timers.GetTimer("DisableAds")->Seconds(), 86398);
    engine::WallClock::Advance(86'400'000);
    // One frame more than a second, so a tick falls after the jump.
    Frames(61);
    EXPECT_EQ(listener->heard.back(), "complete");
    EXPECT_FALSE(timers.IsUnderTimer("DisableAds"));
}

TEST_F(TimerControllerTest, ReadingTheProviderResynchronisesEveryCountdown) {
    TimerController timers;
    timers.LaunchService(nullptr);
    timers.CreateTimer("A", Start() + seconds{100});
    engine::WallClock::Advance(40'000);
    // The jump alone changes nothing, as no frame has run; reading the current time has the side
    // effect of correcting the count, 100 - 40 = 60.
    EXPECT_EQ(timers.GetTimer("A")->Seconds(), 100) << "nobody asked yet";
    timers.TimeProvider().GetCurrentTime();
    EXPECT_EQ(timers.GetTimer("A")->Seconds(), 60);
}

TEST_F(TimerControllerTest, RefusalsAndMisses) {
    TimerController timers;
    // EXPECT_THROW checks just the type, so the inner catch compares the message and rethrows for
    // the outer check.
    EXPECT_THROW(
        {
            try {
                timers.CreateTimer("A", Start());
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Initialize Timer Controller At First");
                throw;
            }
        },
        std::logic_error);
    support::LogCapture log;
    timers.LaunchService(nullptr);
    timers.CreateTimer("A", Start() + seconds{10});
    // Same id with a later target: the call is logged and dropped, and does not extend the running
    // timer.
    timers.CreateTimer("A", Start() + seconds{99});
    EXPECT_TRUE(log.Contains("Timer already exist A"));
    EXPECT_TRUE(log.Contains("Callback For A Not Found"));
    EXPECT_EQ(timers.GetTimer("A")->TargetDateTime(), Start() + seconds{10}) << "the first stays";
    timers.CompleteTimer("B");
    EXPECT_TRUE(log.Contains("Timer not exist B"));

    // CleanMono drops the running timers but leaves the stored list for a later launch; Clean
    // removes the key as well.
    timers.CleanMono();
    EXPECT_FALSE(timers.IsUnderTimer("A"));
    EXPECT_TRUE(store.HasKey(kKey)) << "CleanMono keeps the stored list";
    timers.Clean();
    EXPECT_FALSE(store.HasKey(kKey));
}

// Three kinds of damage: JSON cut off, no JSON at all, and sound JSON with an unusable date. Each
// is logged once, completes nothing, and leaves an empty list, which the next CreateTimer adds to
// and stores over the bad text.
TEST_F(TimerControllerTest, AnUnreadableStoredListIsIgnoredWithOneLine) {
    for (const char* stored :
         {"{ \"ActiveTimers\": [ {\"Guid\": \"DisableAds\"", "garbage",
          R"({"ActiveTimers":[{"Guid":"DisableAds","TargetDateTime":"tomorrow"}]})"}) {
        store.SetString(kKey, stored);
        TimerController timers;
        auto listener = std::make_shared<Listener>("DisableAds");
        timers.AddCallback(listener);
        support::LogCapture log;
        timers.LaunchService(nullptr);
        EXPECT_EQ(log.Count("TimerController.Timers: unreadable timer list ignored"), 1u) << stored;
        EXPECT_TRUE(listener->heard.empty());
        ASSERT_TRUE(timers.Data().has_value());
        EXPECT_TRUE(timers.Data()->ActiveTimers.empty());
        timers.CreateTimer("DisableAds", Start() + days{1});
        Timers back;
        std::string why;
        EXPECT_TRUE(Timers::FromJson(store.GetString(kKey, ""), back, why))
            << "written over: " << why;
    }
}

}  // namespace
}  // namespace game
