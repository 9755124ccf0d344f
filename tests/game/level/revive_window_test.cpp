/*
 * Follows the revive offer from the moment it is enabled to the moment the level is lost. Offer
 * plays the part of the end condition, Frames lets the countdown run, and the scripted services
 * decide whether a rewarded ad is there and when an interstitial answers. A loss is counted
 * through onLose, and closing deactivates the root object, so the tests mostly read those two.
 * They also cover when the offer is refused and that one offer loses only once.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/image.h"
#include "game/level/level_target.h"
#include "game/level/revive_window.h"
#include "game/ui/window_end.h"
#include "services/quorvel_ads/ads_dummy.h"
#include "services/quorvel_ads/interstitial_dummy.h"
#include "services/quorvel_ads/rewarded_dummy.h"
#include "services/quorvel_analytics/analytics_dummy.h"

namespace game {
namespace {

// Keeps each event for later checks. Overriding one Send would hide the base class's other
// overloads, so the using declaration brings them back.
class RecordingAnalytics : public quorvel::analytics::AnalyticsDummy {
public:
    using AnalyticsDummy::Send;
    std::vector<std::pair<std::string, quorvel::analytics::Parameters>> sent;
    void Send(const std::string& s, quorvel::analytics::Parameters p, bool) override {
        sent.emplace_back(s, std::move(p));
    }
};

// The flag is read at each query, so a test can change it after SetUp and before the offer.
class SwitchableRewarded : public quorvel::ads::RewardedDummy {
public:
    bool loaded = true;
    bool RewardIsLoaded() const override { return loaded; }
};

// Ends at once, fails at once, or keeps its callbacks for the test to answer later.
class ScriptedInterstitial : public quorvel::ads::InterstitialDummy {
public:
    enum class Answer { End, Fail, Later };
    Answer answer = Answer::End;
    std::vector<std::string> shown;
    std::function<void()> onEnd, onFail;
    void ShowInterstitial(const std::string& targetScreen, std::function<void()> end,
                          std::function<void()> fail, bool) override {
        shown.push_back(targetScreen);
        // Both callbacks are stored before either is run, so they stay available to the test. With
        // End or Fail the answer arrives before ShowInterstitial has returned.
        onEnd = std::move(end);
        onFail = std::move(fail);
        if (answer == Answer::End) onEnd();
        if (answer == Answer::Fail) onFail();
    }
};

// The revive window as a level scene holds it: built inactive, enabled by the end condition,
// opened and counted down when it stays up, hidden when it has closed.
struct ReviveWindowTest : ::testing::Test {
    engine::MemoryPreferencesStore store;
    engine::Container container;
    std::shared_ptr<quorvel::ads::AdsDummy> ads = std::make_shared<quorvel::ads::AdsDummy>();
    std::shared_ptr<SwitchableRewarded> rewarded = std::make_shared<SwitchableRewarded>();
    std::shared_ptr<ScriptedInterstitial> interstitial = std::make_shared<ScriptedInterstitial>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    engine::World world;
    engine::GameObject* root = nullptr;
    ReviveWindow* window = nullptr;
    engine::Image* fill = nullptr;
    engine::GameObject* no = nullptr;
    int lost = 0;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        // LevelCompleteEvents expects this same 4 in each event it finds.
        LevelTarget::SetCurrentLevel(4);
        ads->Initialize(quorvel::ads::PlacementType::default_, nullptr, false);
        ads->SetRewarded(rewarded);
        ads->SetCurrentInterstitial(interstitial);
        container.BindInstance<quorvel::ads::IAdsService>(ads);
        container.BindInstance<quorvel::analytics::IAnalytics>(analytics);
        world.SetContainer(&container);

        world.BeginBuild();
        root = world.CreateObject("Revive Window");
        // Deactivated before the component is added, so that the window is first enabled by Offer
        // and not while the scene is built.
        root->SetActive(false);
        window = root->AddComponent<ReviveWindow>();
        // One second is 60 frames, and the "No" object's mark of half a second is 30, which the
        // frame counts in the tests rely on.
        window->maxTime = 1;
        window->noAppearTime = 0.5f;
        fill = world.CreateObject("Fill", &root->transform())->AddComponent<engine::Image>();
        no = world.CreateObject("No", &root->transform());
        window->fill = fill;
        window->no = no;
        window->onLose.AddListener([this] { ++lost; });
        // Stands in for the scene hiding the window, so an inactive root means the window has
        // closed or refused the offer.
        window->onClosed().AddListener([this] { root->SetActive(false); });
        world.EndBuild();
        world.Step(1.0f / 60);
    }
    void TearDown() override { engine::Prefs::SetStore(nullptr); }

    // The end condition fired.
    void Offer() {
        root->SetActive(true);
        // Enabling the window may already refuse the offer and switch the object off again. It
        // must then be neither opened nor counted down.
        if (!root->activeSelf()) return;
        window->Open();
        window->StartCount();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60);
    }
    // Also checks the name and level of each event, so an unexpected event fails the test instead
    // of being skipped.
    int LevelCompleteEvents() const {
        int n = 0;
        for (auto& [name, params] : analytics->sent) {
            EXPECT_EQ(name, "ev_level_complete");
            EXPECT_EQ(params.at("level"), quorvel::analytics::ParameterValue(4));
            ++n;
        }
        return n;
    }
};

TEST_F(ReviveWindowTest, WithoutARewardedAdTheLevelIsLostAtOnce) {
    rewarded->loaded = false;
    Offer();
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(LevelCompleteEvents(), 1) << "losing reports the level";
    EXPECT_FALSE(window->onceCalled);
}

TEST_F(ReviveWindowTest, TheOfferIsMadeOncePerScene) {
    Offer();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(window->onceCalled);
    EXPECT_EQ(lost, 0);
    window->SkipAd();  // lost for now; the scene plays on after a revive in real life
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(world.time().timeScale, 1) << "closing gives game time back";

    // A rewarded ad is still loaded, so it is onceCalled that turns this offer down. The level is
    // lost straight away, and lost goes from 1 to 2.
    Offer();  // the second loss of the level
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(lost, 2);
}

TEST_F(ReviveWindowTest, AnEndWindowAlreadyUpDropsTheOfferSilently) {
    // Unlike a missing ad, an existing end window means the level is already decided: no loss is
    // raised, no event is sent, and the one offer is not used up.
    world.CreateObject("End Window")->AddComponent<WindowEnd>();
    Offer();
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(window->onceCalled);
    EXPECT_TRUE(analytics->sent.empty());
}

TEST_F(ReviveWindowTest, CountdownRunsOnRealTimeThenLosesBehindAnInterstitial) {
    Offer();
    EXPECT_EQ(world.time().timeScale, 0) << "the open window stops game time";
    EXPECT_EQ(LevelCompleteEvents(), 1) << "sent when the countdown starts";
    Frames(20);
    // The first tick counts the frame before StartCount, so 21 frames have been taken off.
    EXPECT_NEAR(fill->fillAmount, 1 - 21.0f / 60, 1e-4);
    // After 21 counted frames the fill is at 39/60 and the half-second mark is not reached. Twenty
    // more make 41, which passes it.
    EXPECT_FALSE(no->activeSelf()) << "hidden while plenty of time is left";
    Frames(20);
    EXPECT_TRUE(no->activeSelf());
    // This brings the count to 56 of 60 frames, just short of the end; the next ten carry it over.
    Frames(15);
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(interstitial->shown.empty());
    Frames(10);
    EXPECT_EQ(fill->fillAmount, 0);
    EXPECT_EQ(interstitial->shown, (std::vector<std::string>{"startscreen"}));
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_EQ(LevelCompleteEvents(), 2) << "once at the start, once on losing";
    // Another full second confirms that the finished countdown does not lose a second time.
    Frames(60);
    EXPECT_EQ(lost, 1);
}

TEST_F(ReviveWindowTest, PauseHoldsTheCountdown) {
    Offer();
    window->Pause();
    Frames(2);
    float held = fill->fillAmount;
    // Twice the length of the whole countdown, so a count that still ran would have ended.
    Frames(120);
    EXPECT_EQ(fill->fillAmount, held);
    EXPECT_EQ(lost, 0);
    window->UnPause();
    // 70 frames are more than the full 60, so the count ends whatever was taken off before the
    // pause.
    Frames(70);
    EXPECT_EQ(lost, 1);
}

TEST_F(ReviveWindowTest, ZeroTimeGoesStraightToTheInterstitial) {
    // With no time to count, the loss comes within Offer itself and the fill stays at 1, since no
    // share of the time is worked out.
    window->maxTime = 0;
    Offer();
    EXPECT_EQ(interstitial->shown, (std::vector<std::string>{"startscreen"}));
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(fill->fillAmount, 1);
}

TEST_F(ReviveWindowTest, DecliningStopsTheCountAndLosesWhenTheInterstitialAnswers) {
    // An interstitial that fails must lose the level just as one that ends does; otherwise the
    // player would be left waiting.
    for (auto answer : {ScriptedInterstitial::Answer::End, ScriptedInterstitial::Answer::Fail}) {
        SCOPED_TRACE(static_cast<int>(answer));
        lost = 0;
        // Allows another offer in the same scene, which would otherwise be refused as the second
        // one.
        window->onceCalled = false;
        interstitial->answer = answer;
        Offer();
        window->No();
        EXPECT_EQ(lost, 1);
        EXPECT_FALSE(root->activeSelf());
    }

    interstitial->answer = ScriptedInterstitial::Answer::Later;
    lost = 0;
    window->onceCalled = false;
    Offer();
    Frames(5);
    window->No();
    float stopped = fill->fillAmount;
    Frames(120);
    EXPECT_EQ(fill->fillAmount, stopped) << "the countdown stopped";
    EXPECT_EQ(lost, 0) << "waiting for the advertisement";
    // Both stored callbacks are run, and the loss must be raised by the first one only.
    interstitial->onEnd();
    interstitial->onFail();  // a network breaking its promise loses only once
    EXPECT_EQ(lost, 1);
}

TEST_F(ReviveWindowTest, SkipAdLosesWithoutAnAdvertisement) {
    Offer();
    window->SkipAd();
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(interstitial->shown.empty());
}

TEST_F(ReviveWindowTest, DisablingStopsTheCountdown) {
    Offer();
    Frames(10);
    // About 50 frames of the countdown are left at this point, so the 120 that follow would have
    // finished it.
    root->SetActive(false);
    Frames(120);
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(interstitial->shown.empty());
}

TEST_F(ReviveWindowTest, AnInterstitialAnsweringAfterTheWindowWentIsIgnored) {
    interstitial->answer = ScriptedInterstitial::Answer::Later;
    Offer();
    window->No();
    // The interstitial still holds its callbacks after the window is destroyed. Answering a frame
    // later must therefore neither raise a loss nor touch the window that has gone.
    world.Destroy(root);
    Frames(1);
    interstitial->onEnd();
    EXPECT_EQ(lost, 0);
}

}  // namespace
}  // namespace game
