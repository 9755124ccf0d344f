/*
 * Checks that AdsHelper turns a rewarded advertisement into one of two events, revive or skip.
 * ShowReviveReward passes a pair of callbacks to the advertisement service, and the scripted block
 * runs one at once or keeps both for the test. The counters in the fixture record which event came
 * out. A missing service or block counts as a skip, and an answer that comes after the helper is
 * destroyed raises neither event.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/di/container.h"
#include "game/level/ads_helper.h"
#include "services/quorvel_ads/ads_dummy.h"
#include "services/quorvel_ads/i_rewarded.h"

namespace game {
namespace {

// A rewarded block that answers as told: grants at once, has nothing ready, or keeps the
// callbacks for the test to answer later.
class ScriptedRewarded : public quorvel::ads::IRewarded {
public:
    enum class Answer { Grant, NotLoaded, Later };
    Answer answer = Answer::Grant;
    std::vector<std::string> shown;
    std::function<void()> reward, notLoaded;

    void RequestRewardedVideo() override {}
    // Later also counts as loaded: the advertisement is there, only its outcome is still open.
    bool RewardIsLoaded() const override { return answer != Answer::NotLoaded; }
    void ShowReward(const std::string& info, std::function<void()> r,
                    std::function<void()> n) override {
        // Recorded before any answer, so refused requests are in the list too.
        shown.push_back(info);
        // The callbacks move into members before one is called, so a test can still run them after
        // this returns, even once the object that asked is gone.
        reward = std::move(r);
        notLoaded = std::move(n);
        if (answer == Answer::Grant && reward) reward();
        if (answer == Answer::NotLoaded && notLoaded) notLoaded();
    }
    engine::Connection AddListenerOnPaidEvent(quorvel::ads::PaidListener) override { return {}; }
    void RemoveListenerOnPaidEvent(engine::Connection&) override {}
};

// Members are destroyed in reverse order, so the world goes before the container it points to.
struct AdsHelperTest : ::testing::Test {
    engine::Container container;
    std::shared_ptr<quorvel::ads::AdsDummy> ads = std::make_shared<quorvel::ads::AdsDummy>();
    std::shared_ptr<ScriptedRewarded> rewarded = std::make_shared<ScriptedRewarded>();
    engine::World world;
    AdsHelper* helper = nullptr;
    int revived = 0, skipped = 0;

    void SetUp() override {
        ads->Initialize(quorvel::ads::PlacementType::default_, nullptr, false);
        ads->SetRewarded(rewarded);
        // The service has to be bound before the helper is created, as the world draws on this
        // container for its components.
        container.BindInstance<quorvel::ads::IAdsService>(ads);
        world.SetContainer(&container);
        helper = world.CreateObject("Ads Helper")->AddComponent<AdsHelper>();
        helper->onReviveCallback.AddListener([this] { ++revived; });
        helper->onSkipReviveCallback.AddListener([this] { ++skipped; });
        // One frame lets the new helper start before a test uses it.
        world.Step(1.0f / 60);
    }
};

TEST_F(AdsHelperTest, AsksForTheReviveRewardAndReportsTheOutcome) {
    struct Case {
        ScriptedRewarded::Answer answer;
        int revived, skipped;
    };
    for (Case c : {Case{ScriptedRewarded::Answer::Grant, 1, 0},
                   Case{ScriptedRewarded::Answer::NotLoaded, 0, 1}}) {
        // The cases share the fixture, so the counters start again each time; the list of requests
        // does not, which is why two entries are expected at the end.
        revived = skipped = 0;
        rewarded->answer = c.answer;
        helper->ShowReviveReward();
        EXPECT_EQ(revived, c.revived);
        EXPECT_EQ(skipped, c.skipped);
    }
    EXPECT_EQ(rewarded->shown, (std::vector<std::string>{"revive", "revive"}));
}

TEST_F(AdsHelperTest, WithoutARewardedBlockTheReviveIsSkipped) {
    ads->SetRewarded(nullptr);
    helper->ShowReviveReward();
    EXPECT_EQ(skipped, 1);

    AdsHelper* unserved = world.CreateObject("No services")->AddComponent<AdsHelper>();
    // Passes null for the service itself, while the case above had a service without a rewarded
    // block.
    unserved->Construct(nullptr);
    int unservedSkips = 0;
    unserved->onSkipReviveCallback.AddListener([&] { ++unservedSkips; });
    unserved->ShowReviveReward();
    EXPECT_EQ(unservedSkips, 1);
    EXPECT_EQ(revived, 0);
}

TEST_F(AdsHelperTest, AnAnswerAfterTheSceneHasGoneIsIgnored) {
    rewarded->answer = ScriptedRewarded::Answer::Later;
    helper->ShowReviveReward();
    EXPECT_EQ(revived + skipped, 0) << "nothing until the network answers";
    world.Destroy(&helper->gameObject());
    // The helper leaves the world during this step, so the callbacks below find it gone.
    world.Step(1.0f / 60);
    rewarded->reward();
    // Both outcomes are tried, since either one could reach the destroyed helper.
    rewarded->notLoaded();
    EXPECT_EQ(revived + skipped, 0);
}

}  // namespace
}  // namespace game
