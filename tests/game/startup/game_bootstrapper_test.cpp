/*
 * Drives the start-up sequence with fakes that note each request and answer only when a test
 * raises their notification or calls their callback, so any wait between steps can be held open.
 * The fakes share one journal, which shows the order across services: remote, then analytics, then
 * ads, each started by the answer before it. The main fixture installs the store and binds the
 * fakes before the sequencer is built, since the sequencer finds its services through the world's
 * container. The last two tests need no scene and look at the version event's name and at the real
 * bindings.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/notification.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "game/level/play_holds.h"
#include "game/startup/game_bootstrapper.h"
#include "game/startup/i_current_screen.h"
#include "game/startup/services_registration.h"
#include "game/ui/splash.h"
#include "services/quorvel_ads/ads_dummy.h"
#include "services/quorvel_ads/ads_service.h"
#include "services/quorvel_ads/quorvel_ads_exception.h"
#include "services/quorvel_analytics/i_analytics.h"
#include "services/quorvel_analytics/i_session_manager.h"
#include "services/quorvel_remote/i_remote.h"

#include "tests/support/log_capture.h"

namespace game {
namespace {

using quorvel::ads::PlacementType;

// Each service writes what is asked of it into one journal, and answers only when told.
struct Journal {
    std::vector<std::string> lines;
};

class FakeRemote : public quorvel::remote::IRemote {
public:
    // The fixture declares the journal before the fakes and the container that hold on to it, so
    // this reference stays valid for as long as they live.
    Journal& j;
    engine::Notification<> onFetch;
    // Ends up in the journal twice, as the group in "AB_remote_config group=test" and as the type
    // in "ads.Initialize test".
    PlacementType type = PlacementType::test;
    explicit FakeRemote(Journal& journal) : j(journal) {}
    quorvel::remote::Task Initialize() override {
        // Only notes the call and raises nothing; the sequence stays at this step until the test
        // raises `onFetch`.
        j.lines.push_back("remote.Initialize");
        return {};
    }
    PlacementType GetPlacementType() const override { return type; }
    std::string GetPrivacyText() const override { return ""; }
    engine::Connection AddOnFetch(std::function<void()> cb) override {
        return onFetch.Connect(std::move(cb));
    }
    void RemoveOnFetch(engine::Connection& c) override { c.Disconnect(); }
    bool ShouldEnableFeatureTest() const override { return true; }
    bool ShouldEnableFeatureTest2() const override { return true; }
};

class FakeAnalytics : public quorvel::analytics::IAnalytics {
public:
    Journal& j;
    engine::Notification<> onInitialize;
    explicit FakeAnalytics(Journal& journal) : j(journal) {}
    void Initialize() override { j.lines.push_back("analytics.Initialize"); }
    // Writes the event as one line, the name and then each parameter as key=value, such as "send
    // AB_remote_config group=test". The flag isn't recorded.
    void Send(const std::string& s, quorvel::analytics::Parameters p, bool) override {
        std::string line = "send " + s;
        for (const auto& [k, v] : p)
            line += " " + k + "=" + v.ToString();
        j.lines.push_back(line);
    }
    // Goes through the other overload with no parameters, so both kinds of event read alike:
    // "v1_4_2" becomes "send v1_4_2".
    void Send(const std::string& s, bool w) override { Send(s, {}, w); }
    bool ShouldSendSessionStart() const override { return false; }
    bool GetIsFirstLaunch() const override { return false; }
    void SetIsFirstLaunch(bool) override {}
    engine::Connection AddOnInitialize(std::function<void()> cb) override {
        return onInitialize.Connect(std::move(cb));
    }
    void RemoveOnInitialize(engine::Connection& c) override { c.Disconnect(); }
};

// Takes everything but Initialize from the dummy service, as start-up's call to it is what these
// tests follow.
class FakeAds : public quorvel::ads::AdsDummy {
public:
    Journal& j;
    // Kept from the latest Initialize that didn't throw; calling it tells start-up that the ads
    // have loaded.
    std::function<void()> loaded;
    bool throwMissing = false;
    explicit FakeAds(Journal& journal) : j(journal) {}
    void Initialize(PlacementType type, std::function<void()> onLoaded, bool isSplash) override {
        // Noted before the throw below, so a failing call is in the journal too.
        j.lines.push_back("ads.Initialize " + std::string(quorvel::ads::PlacementTypeName(type)) +
                          (isSplash ? " splash" : ""));
        if (throwMissing) {
            // The line breaks in the message are on purpose: the log has to show it as a single
            // line.
            throw quorvel::ads::QuorvelAdsException("File not found - x\nPlease, y\n", "ads.json");
        }
        loaded = std::move(onLoaded);
    }
};

struct GameBootstrapperTest : ::testing::Test {
    Journal journal;
    std::shared_ptr<FakeRemote> remote = std::make_shared<FakeRemote>(journal);
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>(journal);
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>(journal);
    engine::MemoryPreferencesStore store;
    engine::Container container;
    engine::World world;
    GameBootstrapper* bootstrapper = nullptr;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        PlayHolds::ReleaseAll();
        container.BindInstance<quorvel::remote::IRemote>(remote);
        container.BindInstance<quorvel::analytics::IAnalytics>(analytics);
        container.BindInstance<quorvel::ads::IAdsService>(ads);
        world.SetContainer(&container);
        // The splash without a picture: ready to go as soon as start-up says so.
        world.RegisterTemplate(GameBootstrapper::kSplashResource, [](engine::World& w) {
            engine::GameObject* o = w.CreateObject("Splash");
            o->AddComponent<Splash>();
            return o;
        });
    }
    void TearDown() override {
        PlayHolds::ReleaseAll();
        engine::Prefs::SetStore(nullptr);
    }
    // Can be called again on the same world to add a second sequencer, as a later scene would.
    GameBootstrapper* Make() {
        world.BeginBuild();
        auto* b = world.CreateObject("Start-up")->AddComponent<GameBootstrapper>();
        world.EndBuild();
        return b;
    }
    void Seconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += 0.25f)
            world.Step(0.25f);
    }
};

TEST_F(GameBootstrapperTest, EachStepWaitsForThePreviousThenTheSplashCompletes) {
    support::LogCapture log;
    bootstrapper = Make();
    // Set after the build but before the first frame, in time for the version event, which is sent
    // only once analytics has answered.
    bootstrapper->applicationVersion = "1.4.2";
    ASSERT_NE(bootstrapper->SplashView(), nullptr);
    EXPECT_TRUE(PlayHolds::IsHeld(Splash::kHoldName)) << "held from the first frame";
    world.Step(1.0f / 60);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"remote.Initialize"});
    // The next step starts inside Raise: its line is in the journal without another frame.
    remote->onFetch.Raise();
    EXPECT_EQ(journal.lines.back(), "analytics.Initialize");
    analytics->onInitialize.Raise();
    // The two events go out between analytics and ads, because they can be sent only once
    // analytics is up and the ads start last.
    const std::vector<std::string> expected = {"remote.Initialize", "analytics.Initialize",
                                               "send v1_4_2", "send AB_remote_config group=test",
                                               "ads.Initialize test"};
    EXPECT_EQ(journal.lines, expected);
    EXPECT_FALSE(bootstrapper->SplashView()->isReady());
    // Still at the ads step and the splash not ready: the request has been made but `loaded`
    // hasn't been called.
    EXPECT_STREQ(bootstrapper->Step(), "ads");
    ads->loaded();
    EXPECT_TRUE(bootstrapper->SplashView()->isReady());
    EXPECT_EQ(log.Count(GameBootstrapper::kDoneLine), 1u);
    // Sources that raise again start nothing again.
    remote->onFetch.Raise();
    analytics->onInitialize.Raise();
    EXPECT_EQ(journal.lines, expected);
    // Being ready doesn't remove the splash at once; it is given two frames before its hold is
    // checked.
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_FALSE(PlayHolds::IsHeld(Splash::kHoldName)) << "the splash has gone";
}

TEST_F(GameBootstrapperTest, ASilentStepLetsTheSplashGoAtTheLimitAndTheRestGoesOn) {
    for (const char* silent : {"remote", "analytics", "ads"}) {
        journal.lines.clear();
        // Local to the pass, so the previous sequencer is destroyed with its world before the next
        // one is made, while the fakes are used again.
        engine::World w;
        w.SetContainer(&container);
        w.RegisterTemplate(GameBootstrapper::kSplashResource, [](engine::World& x) {
            engine::GameObject* o = x.CreateObject("Splash");
            o->AddComponent<Splash>();
            return o;
        });
        support::LogCapture warnings(engine::LogLevel::Warning);
        w.BeginBuild();
        auto* b = w.CreateObject("Start-up")->AddComponent<GameBootstrapper>();
        w.EndBuild();
        w.Step(1.0f / 60);
        // Answers stop just before the silent service: nothing for "remote", the fetch alone for
        // "analytics", the fetch and analytics for "ads".
        if (std::string(silent) != "remote") remote->onFetch.Raise();
        if (std::string(silent) == "ads") analytics->onInitialize.Raise();
        for (int i = 0; i < 31; ++i)
            w.Step(0.25f);  // 7.75 s and a frame
        ASSERT_NE(b->SplashView(), nullptr) << silent;
        EXPECT_FALSE(b->SplashView()->isReady()) << silent;
        // The clock stood at 31 x 0.25 + 1/60, about 7.77 s; this step takes it to about 8.02 s,
        // past the 8 s limit.
        w.Step(0.25f);
        EXPECT_TRUE(b->TimedOut()) << silent;
        // The limit frees the splash but doesn't skip the step: the sequence still waits for the
        // same service.
        EXPECT_STREQ(b->Step(), silent);
        EXPECT_EQ(
            warnings.Count(std::string("Start-up still waiting for ") + silent + " after 8 s"), 1u)
            << silent;
        w.Step(0.25f);
        w.Step(0.25f);
        EXPECT_EQ(b->SplashView(), nullptr) << silent << ": the splash has gone";
        // What was still starting finishes behind the game.
        if (std::string(silent) == "remote") remote->onFetch.Raise();
        // Only the answers still owed are given, in order: both for "remote", analytics alone for
        // "analytics", and none for "ads", which needs just the `loaded` call below.
        if (std::string(silent) != "ads") analytics->onInitialize.Raise();
        ASSERT_TRUE(ads->loaded) << silent;
        ads->loaded();
        EXPECT_STREQ(b->Step(), "complete");
        // SetUp runs once for the whole loop, so holds are released here to keep them out of the
        // next pass.
        PlayHolds::ReleaseAll();
    }
}

TEST_F(GameBootstrapperTest, AMissingAdsSettingsAssetIsOneErrorLineAndTheSplashGoes) {
    support::LogCapture errors(engine::LogLevel::Error);
    ads->throwMissing = true;
    bootstrapper = Make();
    world.Step(1.0f / 60);
    remote->onFetch.Raise();
    analytics->onInitialize.Raise();
    ASSERT_EQ(errors.Lines().size(), 1u);
    // The line is made of the prefix, the file name given to the exception and its message, with
    // the break between "x" and "Please" turned into a space.
    EXPECT_NE(errors.Lines()[0].find("Start-up: ads are off: ads.json: File not found - x "
                                     "Please, y"),
              std::string::npos)
        << errors.Lines()[0];
    // The splash is free to go although `loaded` was never called: start-up doesn't wait for ads
    // that failed to start.
    EXPECT_TRUE(bootstrapper->SplashView()->isReady());
}

TEST_F(GameBootstrapperTest, ASecondSequencerInALaterSceneStartsNothing) {
    bootstrapper = Make();
    world.Step(1.0f / 60);
    // The first sequencer is still alive in the same world, so this one has to give way to it.
    GameBootstrapper* copy = Make();
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_EQ(GameBootstrapper::Instance(), bootstrapper);
    EXPECT_NE(copy, bootstrapper);
    // The copy has had two frames to start and still asked the remote for nothing.
    EXPECT_EQ(journal.lines, std::vector<std::string>{"remote.Initialize"});
    EXPECT_EQ(world.FindObjectsOfType<Splash>(true).size(), 1u);
}

TEST(GameBootstrapperVersionTest, DotsBecomeUnderscores) {
    // A "v" goes in front and each dot turns into an underscore; a version without dots only gains
    // the "v".
    EXPECT_EQ(GameBootstrapper::VersionEventName("1.4.2"), "v1_4_2");
    EXPECT_EQ(GameBootstrapper::VersionEventName("2.0"), "v2_0");
    EXPECT_EQ(GameBootstrapper::VersionEventName("7"), "v7");
}

TEST(ServicesRegistrationTest, SixBindingsEachOneInstanceForTheWholeRun) {
    engine::MemoryPreferencesStore store;
    // Installed before the bindings, so a service that uses Prefs while being made finds a store.
    engine::Prefs::SetStore(&store);
    engine::Container c;
    ServicesRegistration::InstallBindings(c);
    EXPECT_EQ(c.Resolve<ICurrentScreen>()->GetCurrentScreen(), "splash");
    // Resolving twice and comparing the pointers shows that both calls give one shared object; the
    // other services are checked in the same way.
    EXPECT_EQ(c.Resolve<ICurrentScreen>(), c.Resolve<ICurrentScreen>());
    EXPECT_EQ(c.Resolve<quorvel::analytics::ISessionManager>(),
              c.Resolve<quorvel::analytics::ISessionManager>());
    EXPECT_EQ(c.Resolve<quorvel::ads::IAdsLogger>(), c.Resolve<quorvel::ads::IAdsLogger>());
    auto ads = c.Resolve<quorvel::ads::IAdsService>();
    // The cast gives null for any other implementation, such as the dummy the other tests build
    // on.
    EXPECT_NE(dynamic_cast<quorvel::ads::AdsService*>(ads.get()), nullptr) << "the real one";
    EXPECT_EQ(ads, c.Resolve<quorvel::ads::IAdsService>());
    EXPECT_EQ(c.Resolve<quorvel::analytics::IAnalytics>(),
              c.Resolve<quorvel::analytics::IAnalytics>());
    EXPECT_EQ(c.Resolve<quorvel::remote::IRemote>(), c.Resolve<quorvel::remote::IRemote>());
    // The store is a local, so Prefs has to let go of it before it is destroyed at the end of the
    // test.
    engine::Prefs::SetStore(nullptr);
}

}  // namespace
}  // namespace game
