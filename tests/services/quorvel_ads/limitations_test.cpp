/*
 * Checks the pacing that decides whether an interstitial may start, from the taps counted in the
 * world and the seconds since the last launch. Limitations installs two hooks on each block it is
 * given, one that answers whether a show may start and one that records a launch by clearing the
 * taps and storing the time in the preferences. The clock is the wall member, so tests move time
 * by assigning to it, while taps need world frames.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/prefs/preferences_store.h"
#include "services/quorvel_ads/interstitial.h"
#include "services/quorvel_ads/interstitial_dummy.h"
#include "services/quorvel_ads/limitations.h"

#include "tests/services/quorvel_ads/ad_block_fixture.h"

namespace quorvel::ads {
namespace {

// In Unix time this is 20816 whole days of 86400 seconds plus 43200 seconds, hence noon in UTC.
constexpr std::int64_t kNoon = 1798545600;  // some day at 12:00:00

struct LimitationsTest : AdBlockFixture {
    std::int64_t wall = kNoon;
    // Must stay declared before limitations: members are destroyed in reverse order, and
    // Limitations still reaches into the block when it goes.
    InterstitialDummy block;
    std::unique_ptr<Limitations> limitations;

    // Without the reset, make_unique would build the new object before the old one was destroyed,
    // and the old one would then take off the hooks just installed.
    void Make(QuorvelAdsSettings settings = {}) {
        limitations.reset();  // the old one takes its hooks off the block as it goes
        limitations = std::make_unique<Limitations>(
            settings, std::vector<IInterstitialBase*>{&block}, world, [this] { return wall; });
    }
    // One frame with `count` finger-downs in it.
    void Taps(int frames, int perFrame = 1) {
        for (int f = 0; f < frames; ++f) {
            for (int i = 0; i < perFrame; ++i)
                world.input().PointerDown({10, 10});
            world.Step(1.0f / 60.0f);
        }
    }
    // Asks through the hook on the block, so the installation is tested along with the rule.
    bool Allowed() const { return block.GetIsInterstitialCanLaunch()(); }
};

TEST_F(LimitationsTest, FirstStartNeedsOnlyTheTaps) {
    Make();
    EXPECT_FALSE(Allowed());
    Taps(1, 2);  // two taps in one frame count once
    EXPECT_EQ(limitations->TapCount(), 1);
    EXPECT_FALSE(Allowed());
    Taps(1);
    EXPECT_TRUE(Allowed());
}

TEST_F(LimitationsTest, TimeAndTapsBothHaveToPass) {
    Make();
    block.GetInterstitialLaunched()();  // shown at 12:00:00
    EXPECT_EQ(limitations->TapCount(), 0);
    struct Case {
        std::int64_t after;
        int taps;
        bool allowed;
    };
    // Each row needs at least 30 seconds and at least 2 taps. 29 s with 5 taps fails on time, 30 s
    // with 1 tap fails on taps, and 30 s with 2 taps passes with both exactly at the limit.
    for (const Case& c :
         {Case{29, 5, false}, Case{30, 2, true}, Case{30, 1, false}, Case{3600, 2, true}}) {
        // A new object starts with no taps but still finds the launch time, which lives in the
        // preferences and not in the object.
        Make();
        Taps(c.taps);
        wall = kNoon + c.after;
        EXPECT_EQ(Allowed(), c.allowed) << c.after << "s, " << c.taps << " taps";
        wall = kNoon;
    }
}

TEST_F(LimitationsTest, ARefusedShowResetsNothingAndEndsAtOnce) {
    Interstitial real("splash", "int-unit", analytics, nullptr, *network, world);
    real.RequestInterstitial(false);
    Settle();
    Limitations pacing({}, {&real}, world, [this] { return wall; });
    // One tap is below the two required, so the show is refused. The tap must survive and no time
    // may be stored, since nothing was launched.
    Taps(1);
    real.ShowInterstitial("game", Note("end"), Note("fail"), false);
    EXPECT_EQ(journal, (std::vector<std::string>{"end"}));
    EXPECT_EQ(pacing.TapCount(), 1);
    EXPECT_FALSE(engine::Prefs::HasKey(Limitations::kTimerKey));
}

TEST_F(LimitationsTest, SwitchedOffEveryShowPassesButTheLaunchStillRecords) {
    QuorvelAdsSettings settings;
    settings.EnableLimitations = false;
    Make(settings);
    EXPECT_TRUE(Allowed());
    Taps(3);
    block.GetInterstitialLaunched()();
    EXPECT_TRUE(Allowed());
    EXPECT_EQ(limitations->TapCount(), 0);
    EXPECT_EQ(engine::Prefs::GetString(Limitations::kTimerKey), Limitations::FormatTime(kNoon));
}

TEST_F(LimitationsTest, AnUnreadableStoredTimeDoesNotBlockShows) {
    for (const char* stored : {"24/12/2026 12:00:00", "garbage", "2026-12-24 12:00:00 extra"}) {
        engine::Prefs::SetString(Limitations::kTimerKey, stored);
        Make();
        Taps(2);
        EXPECT_TRUE(Allowed()) << stored;
    }
    EXPECT_EQ(Limitations::ParseTime(Limitations::FormatTime(kNoon)), kNoon);
}

}  // namespace
}  // namespace quorvel::ads
