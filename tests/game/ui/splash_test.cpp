/*
 * Drives the splash frame by frame in a small world and checks when it leaves: its animation has
 * to have played and start-up has to be reported complete, in either order. Leaving shows in the
 * weak reference going empty, the hold on play being released and one interstitial being asked
 * for. Tests make the ads ready, build the splash and then step time; the last one leaves the ads
 * to the starter component.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/ui/image.h"
#include "game/level/game_manager.h"
#include "game/level/play_holds.h"
#include "game/startup/splash_starter.h"
#include "game/ui/splash.h"
#include "services/quorvel_ads/ads_dummy.h"
#include "services/quorvel_ads/interstitial_dummy.h"

namespace game {
namespace {

// Records where the shows go; ends each at once, like the do-nothing one.
class RecordingInterstitial : public quorvel::ads::InterstitialDummy {
public:
    std::vector<std::string> shows;
    void ShowInterstitial(const std::string& targetScreen, std::function<void()> onEnd,
                          std::function<void()> onFail, bool skipRestrictions) override {
        shows.push_back(targetScreen);
        InterstitialDummy::ShowInterstitial(targetScreen, std::move(onEnd), std::move(onFail),
                                            skipRestrictions);
    }
};

struct SplashTest : ::testing::Test {
    engine::Container container;
    std::shared_ptr<quorvel::ads::AdsDummy> ads = std::make_shared<quorvel::ads::AdsDummy>();
    std::shared_ptr<RecordingInterstitial> interstitial = std::make_shared<RecordingInterstitial>();
    engine::World world;
    // Turns false once the splash is destroyed, which is how the tests see it leave. The image
    // beside it is a plain pointer, good only while the picture lives.
    engine::WeakRef<Splash> splash;
    engine::Image* image = nullptr;

    void SetUp() override {
        container.BindInstance<quorvel::ads::IAdsService>(ads);
        world.SetContainer(&container);
    }
    // The ads service is up with the recording interstitial, as after start-up.
    void ReadyAds() {
        ads->Initialize(quorvel::ads::PlacementType::default_, nullptr, false);
        ads->SetCurrentInterstitial(interstitial);
    }
    void MakeSplash(float duration) {
        // The picture and duration are assigned before EndBuild, so the splash has both when the
        // build closes.
        world.BeginBuild();
        auto* o = world.CreateObject("Splash");
        image = world.CreateObject("Picture", &o->transform())->AddComponent<engine::Image>();
        Splash* s = o->AddComponent<Splash>();
        s->splashImage = image;
        s->duration = duration;
        splash = s;
        world.EndBuild();
    }
    void Seconds(float s) {
        // Rounds to the nearest whole frame: 0.4 s gives 24.5, cut to 24. Without the half, a
        // product just under 24 would lose a frame.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i)
            world.Step(1.0f / 60);
    }
};

TEST_F(SplashTest, PlaysItsAnimationThenGoesOnceStartUpIsComplete) {
    ReadyAds();
    MakeSplash(0.5f);
    splash->Complete();  // ready before the animation has played
    world.Step(1.0f / 60);
    EXPECT_EQ(world.time().targetFrameRate, 60);
    EXPECT_LT(image->color.a, 0.1f);
    // 25 frames in all, about 0.42 s of the 0.5 s animation, so the early Complete must not have
    // ended it yet.
    Seconds(0.4f);
    ASSERT_TRUE(splash);
    EXPECT_TRUE(interstitial->shows.empty());
    EXPECT_EQ(PlayHolds::Names(), (std::vector<std::string>{Splash::kHoldName}));
    EXPECT_TRUE(GameManager::IsGameStopped) << "nothing plays under the splash";
    // Now 37 frames, about 0.62 s: the animation is over and readiness was given long before.
    Seconds(0.2f);
    EXPECT_FALSE(splash);
    EXPECT_FALSE(GameManager::IsGameStopped);
    EXPECT_EQ(interstitial->shows, (std::vector<std::string>{"start"}));
    // Further frames must not ask for a second interstitial.
    Seconds(0.5f);
    EXPECT_EQ(interstitial->shows.size(), 1u);
}

TEST_F(SplashTest, WaitsForReadinessAsLongAsItTakesEvenWithGameTimeStopped) {
    ReadyAds();
    MakeSplash(0.5f);
    PlayHolds::Hold("Exit Window");  // a window opened under it
    // Six times the animation's length, with game time held, so the animation has to advance on
    // real time and then wait at its end values.
    Seconds(3.0f);
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isAnimationComplete());
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_FLOAT_EQ(image->transform().localScale.x, 0.9f);
    EXPECT_TRUE(interstitial->shows.empty());
    splash->Complete();
    world.Step(1.0f / 60);
    EXPECT_FALSE(splash);
    EXPECT_EQ(interstitial->shows.size(), 1u);
}

TEST_F(SplashTest, ALostPictureDoesNotKeepTheSplashUp) {
    ReadyAds();
    MakeSplash(2.0f);
    splash->Complete();
    world.Step(1.0f / 60);
    // Only one frame of a two-second animation has played, so the splash can leave two frames
    // later only by treating the lost picture as a finished animation.
    world.Destroy(&image->gameObject());
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_FALSE(splash);
}

TEST_F(SplashTest, TheStarterCompletesTheSplashWhenTheFirstInterstitialHasLoaded) {
    MakeSplash(0.25f);
    world.CreateObject("Bootstrap")->AddComponent<SplashStarter>();
    EXPECT_FALSE(splash->isReady());
    world.Step(1.0f / 60);  // first frame: the ads service comes up, the dummy at once
    EXPECT_TRUE(splash->isReady());
    EXPECT_TRUE(ads->GetCurrentInterstitial()) << "the service was initialised";
    // With the first frame this makes 19, about 0.32 s, past the 0.25 s animation.
    Seconds(0.3f);
    EXPECT_FALSE(splash);
}

}  // namespace
}  // namespace game
