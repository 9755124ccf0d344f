/*
 * Checks two pieces of process-wide state: the pause, resume and quit events, and the wall clock
 * that can be fixed, advanced or offset. Each test resets what it touched, because the state would
 * otherwise carry over into later tests.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/application_events.h"
#include "engine/platform/wall_clock.h"

namespace {

TEST(ApplicationEventsTest, EachChangeIsRaisedOnceAndNothingAfterQuit) {
    engine::ApplicationEvents::ResetState();
    std::string seen;
    // Each handler appends one letter, so the string records both the order and the number of
    // calls.
    auto p = engine::ApplicationEvents::OnPause().Connect([&] { seen += 'P'; });
    auto r = engine::ApplicationEvents::OnResume().Connect([&] { seen += 'R'; });
    auto q = engine::ApplicationEvents::OnQuit().Connect([&] { seen += 'Q'; });

    // Focus loss then minimise is one pause; a resume without a pause is nothing.
    engine::ApplicationEvents::Resume();
    engine::ApplicationEvents::Pause();
    engine::ApplicationEvents::Pause();
    EXPECT_TRUE(engine::ApplicationEvents::IsPaused());
    engine::ApplicationEvents::Resume();
    engine::ApplicationEvents::Resume();
    engine::ApplicationEvents::Quit();
    engine::ApplicationEvents::Quit();
    // Comes after Quit, so it must add no second 'P'.
    engine::ApplicationEvents::Pause();
    EXPECT_EQ(seen, "PRQ");
    engine::ApplicationEvents::ResetState();
}

TEST(WallClockTest, FixedClockMovesOnlyWhenAdvancedAndOffsetShiftsTheSystemClock) {
    engine::WallClock::SetFixed(86'400'000);
    EXPECT_EQ(engine::WallClock::NowMs(), 86'400'000);
    engine::WallClock::Advance(1'500);
    EXPECT_EQ(engine::WallClock::NowMs(), 86'401'500);
    // 86,401,500 ms is 86,401.5 s, and the half second is dropped.
    EXPECT_EQ(engine::WallClock::NowSeconds(), 86'401);
    engine::WallClock::SetFixed(-1);
    EXPECT_EQ(engine::WallClock::NowSeconds(), -1);  // floors, as dates before 1970 must

    engine::WallClock::Reset();
    std::int64_t before = engine::WallClock::NowMs();
    engine::WallClock::SetOffsetMs(3'600'000);
    // At least, not exactly: the system clock may run on between the two readings.
    EXPECT_GE(engine::WallClock::NowMs() - before, 3'600'000);
    engine::WallClock::Reset();
    EXPECT_FALSE(engine::WallClock::IsFixed());
}

}  // namespace
