/*
 * Plays the flow that trades two watched ads for a day without ads, against ad doubles that answer
 * at once and record what they were asked. The fixture builds a small canvas and registers
 * templates; Make then creates the logic, which spawns its window and button from them, and the
 * tests click and read the results. Progress is held in a static counter and the running day in
 * the stored timer list, so RestartAfter clears the first and keeps the second. Make must run
 * before the helpers that dereference logic.
 */
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/adfree/congrats_window.h"
#include "game/adfree/disable_ads_factory.h"
#include "game/adfree/disable_ads_logic.h"
#include "game/adfree/disable_ads_window.h"
#include "game/adfree/disable_ads_window_open_point.h"
#include "game/adfree/disable_button.h"
#include "game/adfree/launch_disable_window.h"
#include "game/adfree/timer_data.h"
#include "game/level/play_holds.h"
#include "game/ui/localization/localizator.h"
#include "services/quorvel_ads/ads_dummy.h"
#include "services/quorvel_ads/interstitial_dummy.h"
#include "services/quorvel_ads/rewarded_dummy.h"

#include "tests/game/adfree/timer_fixture.h"

namespace game {
namespace {

using std::chrono::hours;

// A network whose viewer watches to the end, or closes early (no reward).
class Rewarded : public quorvel::ads::RewardedDummy {
public:
    bool watchToTheEnd = true;
    std::vector<std::string> shown;
    void ShowReward(const std::string& rewardInfo, std::function<void()> reward,
                    std::function<void()>) override {
        shown.push_back(rewardInfo);
        // Runs inside the click, so a test sees the outcome as soon as Click returns.
        if (watchToTheEnd && reward) reward();
    }
};

// Answers each request at once with one of its two callbacks, chosen by fail; an empty callback is
// skipped.
class Interstitial : public quorvel::ads::InterstitialDummy {
public:
    std::vector<std::string> screens;
    bool fail = false;
    void ShowInterstitial(const std::string& targetScreen, std::function<void()> onEnd,
                          std::function<void()> onFail, bool) override {
        screens.push_back(targetScreen);
        if (fail && onFail) onFail();
        if (!fail && onEnd) onEnd();
    }
};

// Hands the base the same objects it keeps in its own fields, so a test can change their behaviour
// and read their records while the logic uses them through the base.
class Ads : public quorvel::ads::AdsDummy {
public:
    std::vector<std::string> calls;
    std::shared_ptr<Rewarded> rewarded = std::make_shared<Rewarded>();
    std::shared_ptr<Interstitial> interstitial = std::make_shared<Interstitial>();
    Ads() {
        SetRewarded(rewarded);
        SetCurrentInterstitial(interstitial);
    }
    void DisableAds() override { calls.push_back("disable"); }
    void EnableAds(bool isSplash) override {
        calls.push_back(isSplash ? "enable splash" : "enable");
    }
};

engine::GameObject* Node(engine::World& w, const std::string& name, engine::Transform* parent) {
    engine::GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>();
    return o;
}

engine::Button* MakeButton(engine::World& w, const std::string& name, engine::Transform& parent) {
    return Node(w, name, &parent)->AddComponent<engine::Button>();
}

// The layout the factory expects by default, and bare templates of the three objects.
class DisableAdsLogicTest : public TimerFixture {
public:
    // Shared by each logic of a test and kept over RestartAfter, so its calls add up across
    // restarts.
    std::shared_ptr<Ads> ads = std::make_shared<Ads>();
    int ends = 0;

    // The base comes first because BuildScene needs its world. Counter, holds and texts are static
    // and would leak in from an earlier test; Progress is compared with the English texts.
    void SetUp() override {
        TimerFixture::SetUp();
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
        Localizator::Clear();
        Localizator::Load("locales/adfree.json");
        Localizator::activeLanguage = "en";
        DisableAdsLogic::ResetCounter();
        PlayHolds::ReleaseAll();
        BuildScene();
    }
    void TearDown() override {
        logic.reset();
        PlayHolds::ReleaseAll();
        Localizator::Clear();
        TimerFixture::TearDown();
    }
    // Registers recipes only: the windows and the button come into being when a logic spawns them,
    // by which time their parents must exist.
    void BuildScene() {
        engine::World& w = *world;
        engine::GameObject* canvas = Node(w, "Canvas", nullptr);
        Node(w, "Windows", &canvas->transform());
        engine::GameObject* start = Node(w, "Start Screen", &canvas->transform());
        engine::GameObject* base = Node(w, "Base", &start->transform());
        Node(w, "Skins", &base->transform());
        w.RegisterTemplate(DisableAdsFactory::WindowPath, [](engine::World& w) {
            engine::GameObject* o = Node(w, "Disable Ads Window", nullptr);
            auto* window = o->AddComponent<DisableAdsWindow>();
            window->CounterText.Reset(
                Node(w, "Counter", &o->transform())->AddComponent<engine::UIText>());
            window->YesButton.Reset(MakeButton(w, "Watch Ad Button", o->transform()));
            window->NoButton.Reset(MakeButton(w, "Disable Ads Close Button", o->transform()));
            window->onCloseEnd.Connect(window, [window] { window->ActionCallback(); });
            return o;
        });
        w.RegisterTemplate(DisableAdsFactory::CongratsWindowPath, [](engine::World& w) {
            engine::GameObject* o = Node(w, "Congrats Window", nullptr);
            auto* window = o->AddComponent<CongratsWindow>();
            window->ContinueButton.Reset(
                MakeButton(w, "Congratulation Close Button", o->transform()));
            window->onCloseEnd.Connect(window, [window] { window->ActionCallback(); });
            return o;
        });
        w.RegisterTemplate(DisableAdsFactory::DisableButtonPath, [](engine::World& w) {
            engine::GameObject* o = Node(w, "Disable Button", nullptr);
            o->AddComponent<DisableButton>()->DisableWindowButton.Reset(
                MakeButton(w, "Disable Ads Button", o->transform()));
            return o;
        });
    }
    /// A fresh process on the same store, the clock moved on by `later`.
    void RestartAfter(std::chrono::milliseconds later) {
        // The logic goes before Restart replaces the world it was using, and the scene is built
        // anew afterwards. The counter and holds are static and are cleared by hand, as a new
        // process would start without them.
        logic.reset();
        Restart();
        DisableAdsLogic::ResetCounter();
        PlayHolds::ReleaseAll();
        BuildScene();
        // The time passes before the next Make, so the new logic finds it already gone.
        engine::WallClock::Advance(later.count());
    }
    DisableAdsLogic& Make() {
        // When a logic already exists, the new one is constructed before the assignment destroys
        // it; SpawnAllElements runs after that, with only the new one left.
        logic =
            std::make_unique<DisableAdsLogic>(nullptr, nullptr, nullptr, ads, [this] { ++ends; });
        logic->SpawnAllElements();
        return *logic;
    }
    DisableAdsWindow* Offer() { return logic->Factory().GetDisableAdsWindow(); }
    CongratsWindow* Congrats() { return logic->Factory().GetCongratsWindow(); }
    bool HasButton() {
        DisableButton* b = logic->Factory().GetDisableButton();
        // The factory may still return a button that is marked for destruction; it counts as gone.
        return b && !b->gameObject().IsDestroying();
    }
    std::string Progress() { return Offer()->CounterText.Get()->text; }
    // Raises the event directly, past any check of interactable, which the tests therefore assert
    // on its own.
    static void Click(engine::WeakRef<engine::Button>& b) { b.Get()->onClick.Raise(); }
    std::string StoredTimers() { return store.GetString("TimerController.Timers", ""); }

    std::unique_ptr<DisableAdsLogic> logic;
};

// Follows the whole flow: an ad closed early leaves 0/2, the next two give 1/2 and 2/2, and the
// last of them closes the offer, opens the congratulations, removes the button and turns ads off.
TEST_F(DisableAdsLogicTest, TwoWatchedAdsStartADayWithoutAdsADeclinedOneCountsNothing) {
    Make();
    ASSERT_NE(Offer(), nullptr);
    EXPECT_FALSE(Offer()->gameObject().activeSelf()) << "made hidden";
    EXPECT_EQ(Progress(), "Watched 0/2");
    EXPECT_TRUE(HasButton());
    logic->Open();
    EXPECT_TRUE(Offer()->IsOpen());
    EXPECT_TRUE(PlayHolds::IsHeld("Disable Ads Window"));

    ads->rewarded->watchToTheEnd = false;
    Click(Offer()->YesButton);
    EXPECT_EQ(Progress(), "Watched 0/2") << "closed early: no reward";
    ads->rewarded->watchToTheEnd = true;
    Click(Offer()->YesButton);
    EXPECT_EQ(Progress(), "Watched 1/2");
    EXPECT_TRUE(Offer()->YesButton.Get()->interactable);
    EXPECT_TRUE(ads->calls.empty());
    Click(Offer()->YesButton);
    // Three requests for two rewards, since the ad closed early was shown too.
    EXPECT_EQ(ads->rewarded->shown, std::vector<std::string>(3, "disable_ads_24h"));

    EXPECT_EQ(Progress(), "Watched 2/2");
    EXPECT_FALSE(Offer()->YesButton.Get()->interactable);
    EXPECT_FALSE(Offer()->IsOpen());
    ASSERT_NE(Congrats(), nullptr);
    EXPECT_TRUE(Congrats()->IsOpen());
    EXPECT_FALSE(HasButton());
    EXPECT_EQ(ads->calls, std::vector<std::string>{"disable"});
    EXPECT_TRUE(logic->TimerService().IsUnderTimer("DisableAds"));
    // No frame has run, so the clock still reads its start time and the target is exactly 24 hours
    // on, without a fraction.
    EXPECT_EQ(
        StoredTimers(),
        R"({"ActiveTimers":[{"Guid":"DisableAds","TargetDateTime":"2026-12-26T10:00:00Z"}]})");

    Click(Congrats()->ContinueButton);
    EXPECT_FALSE(Congrats()->IsOpen());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(HasButton()) << "no button while the day runs";
    EXPECT_FALSE(PlayHolds::AnyHeld());
    logic->Open();
    EXPECT_EQ(ends, 2) << "the day runs: Open only ends the flow";
    EXPECT_FALSE(Offer()->IsOpen());
}

// The first pass watches one ad and lets the interstitial end; the second lets it fail. Both must
// close the offer, keep the button and end the flow once, and the one watched ad still counts for
// the third logic.
TEST_F(DisableAdsLogicTest, DecliningShowsTheGameInterstitialThenClosesAndTheProgressLastsTheRun) {
    for (bool fail : {false, true}) {
        Make();
        ads->interstitial->fail = fail;
        logic->Open();
        if (!fail) Click(Offer()->YesButton);
        Click(Offer()->NoButton);
        EXPECT_EQ(ads->interstitial->screens.back(), "game");
        EXPECT_FALSE(Offer()->IsOpen()) << fail;
        EXPECT_TRUE(HasButton()) << fail;
        EXPECT_FALSE(PlayHolds::AnyHeld());
    }
    EXPECT_EQ(ends, 2);
    Make();
    EXPECT_EQ(Progress(), "Watched 1/2") << "a new scene keeps the run's progress";
    RestartAfter(hours{1});
    Make();
    EXPECT_EQ(Progress(), "Watched 0/2") << "a restart starts again";
}

// The two ads buy 24 hours and 23 pass while away, so one hour is left when the logic is made
// again.
TEST_F(DisableAdsLogicTest, ARestartDuringTheDayKeepsAdsOffAndTheEndBringsThemBack) {
    Make();
    logic->Open();
    Click(Offer()->YesButton);
    Click(Offer()->YesButton);
    RestartAfter(hours{23});
    Make();
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"disable", "disable"})) << "off again";
    EXPECT_FALSE(HasButton());
    // At 60 frames a second these 3600 frames are one minute; the jump below takes the other 59,
    // and 120 more frames let a tick notice it.
    Frames(3600 * 60 / 60);  // the last hour, a minute of it at a time through the jump check
    engine::WallClock::Advance(3600 * 1000 - 60'000);
    Frames(120);
    EXPECT_EQ(ads->calls.back(), "enable splash");
    EXPECT_FALSE(logic->TimerService().IsUnderTimer("DisableAds"));
    EXPECT_TRUE(HasButton());
    EXPECT_EQ(Progress(), "Watched 0/2");
    EXPECT_EQ(DisableAdsLogic::Counter(), 0);
}

// 25 hours away outlast the 24 bought: the day ends during Make without a frame being run, and the
// stored list goes with it.
TEST_F(DisableAdsLogicTest, ARestartAfterTheDayBringsAdsBackAtOnce) {
    Make();
    logic->Open();
    Click(Offer()->YesButton);
    Click(Offer()->YesButton);
    RestartAfter(hours{25});
    Make();
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"disable", "enable splash"}));
    EXPECT_TRUE(HasButton());
    EXPECT_EQ(Progress(), "Watched 0/2");
    EXPECT_FALSE(store.HasKey("TimerController.Timers"));
    logic->Open();
    EXPECT_TRUE(Offer()->IsOpen());
}

// Neither parent path exists in the scene, so the factory yields null for both objects; the end
// callback is null as well, and Open must cope and take no hold.
TEST_F(DisableAdsLogicTest, WithoutItsParentsNothingIsMadeAndNothingBreaks) {
    logic = std::make_unique<DisableAdsLogic>(
        nullptr, nullptr, nullptr, ads, nullptr,
        std::make_shared<DisableAdsFactory>("Nowhere", "Canvas/Start Screen/Elsewhere"));
    logic->SpawnAllElements();
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(logic->Factory().GetDisableButton(), nullptr);
    logic->Open();
    EXPECT_FALSE(PlayHolds::AnyHeld());
}

// Covers both limits: mayOpen holds the offer back until it returns true, and once the offer has
// opened, another point in the same run does not open it again.
TEST_F(DisableAdsLogicTest, TheOfferOpensByItselfOncePerRunAndOnlyWhenAllowed) {
    world->BeginBuild();
    world->CreateObject("Launch Disable Window")->AddComponent<LaunchDisableWindow>();
    world->EndBuild();
    LaunchDisableWindow* launcher = LaunchDisableWindow::Instance();
    ASSERT_NE(launcher, nullptr);
    launcher->Construct(ads, nullptr);
    // The once-per-run mark is static, so an earlier test could have set it.
    DisableAdsWindowOpenPoint::ResetSession();
    auto offerOpen = [&] {
        DisableAdsWindow* w = launcher->DisableAdsLogic->Factory().GetDisableAdsWindow();
        return w && w->IsOpen();
    };
    bool allowed = false;
    auto* first = world->CreateObject("Point")->AddComponent<DisableAdsWindowOpenPoint>();
    first->mayOpen = [&] { return allowed; };
    first->Call();
    ASSERT_TRUE(launcher->DisableAdsLogic);
    EXPECT_FALSE(offerOpen()) << "not allowed yet";
    allowed = true;
    first->Call();
    EXPECT_TRUE(offerOpen());
    engine::WeakRef<DisableAdsWindow> opened(
        launcher->DisableAdsLogic->Factory().GetDisableAdsWindow());
    first->Call();
    EXPECT_EQ(launcher->DisableAdsLogic->Factory().GetDisableAdsWindow(), opened.Get())
        << "a second call on the point does nothing";

    // This point sets no mayOpen, so only the once-per-run rule can keep the offer shut; its call
    // still rebuilds the logic and the window.
    auto* second = world->CreateObject("Point")->AddComponent<DisableAdsWindowOpenPoint>();
    second->Call();
    Frames(1);
    EXPECT_EQ(opened.Get(), nullptr) << "rebuilt: the old window is gone";
    ASSERT_NE(launcher->DisableAdsLogic->Factory().GetDisableAdsWindow(), nullptr);
    EXPECT_FALSE(offerOpen()) << "not twice in one run";
    EXPECT_FALSE(PlayHolds::AnyHeld()) << "the old window gave its hold back";
}

}  // namespace
}  // namespace game
