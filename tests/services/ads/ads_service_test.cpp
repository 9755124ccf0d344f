/*
 * Runs the ads service over a simulated network, from the language code to the events it sends.
 * The code picks the main or the alternative network, a settings file gives the unit names for the
 * placement type, and the service builds its banner, interstitial and rewarded blocks on them.
 * Make ties the service to the fixture through callbacks, Initialize starts the first requests,
 * and SettleService moves the clock and delivers the results. A test therefore sets the code, the
 * fill rate and its own files before Initialize, and settles before it looks at loaded ads.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_reader.h"
#include "services/quorvel_ads/ads_logger.h"
#include "services/quorvel_ads/ads_service.h"
#include "services/quorvel_ads/banner.h"
#include "services/quorvel_ads/interstitial.h"
#include "services/quorvel_ads/quorvel_ads_exception.h"
#include "services/quorvel_ads/rewarded.h"
#include "services/quorvel_ads/yandex_mobile_ads_banner.h"
#include "services/quorvel_ads/yandex_mobile_ads_interstitial_ad.h"
#include "services/quorvel_ads/yandex_mobile_ads_rewarded_ad.h"

#include "tests/services/quorvel_ads/ad_block_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace quorvel::ads {
namespace {

// The service over the shipped settings assets (or the test's own) and a network on the
// fixture's clock.
struct AdsServiceTest : AdBlockFixture {
    // Second asset root; a settings file that WriteSettings puts here is used instead of the
    // shipped one of the same name.
    support::TempDir assets{"mergeline-ads-service"};
    std::string code = "default";
    // Read when a network is made, so a change counts from the next network and not for one
    // already running.
    float fill = 1;
    // Plain pointer to a network that has been handed over to the service, so it must not be used
    // once that service is reset. It stays null until a network is made.
    sdk::ads::AdNetwork* made = nullptr;
    bool madeAlternative = false;
    std::shared_ptr<AdsService> service;
    // When set, the request for the code is not answered at once: its callback is parked in
    // pendingAnswer, and the test calls that when the answer is to arrive.
    bool answerLater = false;
    std::function<void(const std::string&)> pendingAnswer;

    void SetUp() override {
        AdBlockFixture::SetUp();
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR, assets.Path().string());
    }
    void TearDown() override {
        // The service goes first because its callbacks refer to this fixture, to its clock and
        // world among others.
        service.reset();
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
        AdBlockFixture::TearDown();
    }
    void Make() {
        AdsEnvironment env;
        env.requestCode = [this](std::function<void(const std::string&)> done) {
            if (answerLater) {
                pendingAnswer = std::move(done);
            } else {
                done(code);
            }
        };
        env.makeNetwork = [this](bool alternative) {
            sdk::ads::AdNetworkSettings settings;
            settings.fillRate = fill;
            auto n = std::make_unique<sdk::ads::AdNetwork>("service", settings, 5,
                                                           [this] { return now.load(); });
            made = n.get();
            madeAlternative = alternative;
            return n;
        };
        // Left empty because SettleService drains the network by hand, so results arrive at points
        // the test knows.
        env.attachNetwork = [](sdk::ads::AdNetwork&, engine::World&) {};
        env.world = [this]() -> engine::World& { return world; };
        env.wallClock = [] { return std::int64_t{1'000'000}; };
        // The empty deleter lets a member of the fixture be passed as a shared pointer: the
        // service shares the analytics but does not destroy it.
        service = std::make_shared<AdsService>(
            std::shared_ptr<analytics::IAnalytics>(&analytics, [](analytics::IAnalytics*) {}),
            std::make_shared<AdsLogger>(), env);
    }
    // Moves the clock on, then lets the network finish its work, delivers the results on the main
    // loop and steps a frame. Four passes let work that was started by a delivered result come
    // through as well. With 0 seconds the clock stands still and only what is already due arrives.
    // It needs a network, so it can be called only after Initialize has made one.
    void SettleService(double seconds = 2) {
        now = now.load() + seconds;
        for (int i = 0; i < 4; ++i) {
            made->WaitIdle();
            made->DrainMainThread();
            world.Step(1.0f / 60.0f);
        }
    }
    void WriteSettings(const std::string& file, const std::string& text) {
        std::ofstream(assets.Path() / file) << text;
    }
};

TEST_F(AdsServiceTest, TheLanguageCodeChoosesTheNetworkCaseSensitively) {
    // The codes are compared as they stand: ru, be and uk give the alternative network, while RU,
    // ua and the empty code give the main one.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"ru", true},  {"be", true},       {"uk", true}, {"RU", false},
        {"ua", false}, {"default", false}, {"", false}};
    for (const auto& [c, alternative] : cases) {
        code = c;
        Make();
        service->Initialize(PlacementType::default_, nullptr, false);
        EXPECT_EQ(service->IsAlternative(), alternative) << c;
        EXPECT_EQ(madeAlternative, alternative) << c;
        // Each flag needs all three blocks to be of its family. A mixture makes both flags false,
        // and then one of the two comparisons below fails.
        const bool yandexBlocks =
            dynamic_cast<YandexMobileAdsRewardedAd*>(service->GetRewarded().get()) &&
            dynamic_cast<YandexMobileAdsBanner*>(service->GetBanner().get()) &&
            dynamic_cast<YandexMobileAdsInterstitialAd*>(service->GetCurrentInterstitial().get());
        const bool mainBlocks =
            dynamic_cast<Rewarded*>(service->GetRewarded().get()) &&
            dynamic_cast<Banner*>(service->GetBanner().get()) &&
            dynamic_cast<Interstitial*>(service->GetCurrentInterstitial().get());
        EXPECT_EQ(yandexBlocks, alternative) << c;
        EXPECT_EQ(mainBlocks, !alternative) << c;
        // rfind with position 0 can match only at the very start, so this is a test for the
        // prefix.
        EXPECT_EQ(service->GetPlacements().Banner.rfind(alternative ? "alternative" : "main", 0),
                  0u)
            << c << ": " << service->GetPlacements().Banner;
        service.reset();
        world.Step(1.0f / 60.0f);
    }
}

TEST_F(AdsServiceTest, ThePlacementTypeSelectsItsOwnUnitsForAllFour) {
    Make();
    service->Initialize(PlacementType::test, nullptr, false);
    const Placements p = service->GetPlacements();
    // The names differ in their last part alone, so two units swapped by the conversion would show
    // up here.
    EXPECT_EQ(p.Banner, "main-network/test/banner");
    EXPECT_EQ(p.Interstitial, "main-network/test/interstitial");
    EXPECT_EQ(p.SplashInterstitial, "main-network/test/interstitial_splash");
    EXPECT_EQ(p.Rewarded, "main-network/test/rewarded");
    SettleService();
    // The first ads were requested on those units.
    EXPECT_TRUE(service->GetRewarded()->RewardIsLoaded());
    EXPECT_TRUE(service->GetCurrentInterstitial()->InterstitialIsLoaded());
    EXPECT_TRUE(service->GetBanner()->IsLoaded());
    EXPECT_NE(std::find(journal.begin(), journal.end(),
                        "ad_ban_start placement_id=main-network/test/banner"),
              journal.end());
}

TEST_F(AdsServiceTest, StartUpHearsTheFirstInterstitialOnceFilledOrNot) {
    // At 1 the request ends with an ad and at 0 without one. The callback has to come once either
    // way, or start-up would wait for good when there is nothing to show.
    for (float f : {1.0f, 0.0f}) {
        fill = f;
        Make();
        int told = 0;
        service->Initialize(
            PlacementType::default_, [&told] { ++told; }, false);
        // Initialize itself tells nothing here; the result reaches the callback only while the
        // service settles.
        EXPECT_EQ(told, 0);
        SettleService();
        EXPECT_EQ(told, 1) << "fill " << f;
        EXPECT_EQ(service->GetRewarded()->RewardIsLoaded(), f > 0);
        service.reset();
        world.Step(1.0f / 60.0f);
    }
}

TEST_F(AdsServiceTest, AdsSwitchedOffAtStartKeepRewardsButNoPacing) {
    engine::Prefs::SetInt(AdsService::kAdsEnabledKey, 0);
    for (const char* c : {"default", "ru"}) {
        code = c;
        Make();
        int told = 0;
        service->Initialize(
            PlacementType::default_, [&told] { ++told; }, false);
        // The main interstitial, switched off, releases start-up at once; the alternative one
        // loads anyway and tells when that ends.
        EXPECT_EQ(told, code == "ru" ? 0 : 1) << c;
        EXPECT_EQ(service->GetLimitations(), nullptr) << c;
        SettleService();
        // On the main network the count stays at the 1 it had after Initialize, and with ru it
        // rises from 0 to 1, so neither path tells start-up twice.
        EXPECT_EQ(told, 1) << c;
        EXPECT_TRUE(service->GetRewarded()->RewardIsLoaded()) << c;
        // With ru the condition is false whatever the banner does, so this checks only that the
        // main network has loaded no banner.
        EXPECT_FALSE(service->GetBanner()->IsLoaded() && code != "ru") << c;
        journal.clear();
        std::vector<std::string> got;
        service->GetCurrentInterstitial()->ShowInterstitial(
            "game", [&got] { got.push_back("end"); }, [&got] { got.push_back("fail"); }, false);
        // On both networks the refusal arrives within the call, as nothing settles in between, and
        // the end callback is not called as well.
        EXPECT_EQ(got, std::vector<std::string>{"fail"}) << c;
        service.reset();
        world.Step(1.0f / 60.0f);
    }
}

TEST_F(AdsServiceTest, EnableLaterSwitchesOnWithoutPacingDisableRemembers) {
    Make();
    service->Initialize(PlacementType::default_, nullptr, false);
    SettleService();
    // Started with ads on, the service has its limitations; when started with ads off, it returns
    // null instead.
    ASSERT_NE(service->GetLimitations(), nullptr);
    service->DisableAds();
    EXPECT_FALSE(service->GetAdsEnabled());
    EXPECT_EQ(engine::Prefs::GetInt(AdsService::kAdsEnabledKey, 1), 0);
    std::vector<std::string> got;
    service->GetCurrentInterstitial()->ShowInterstitial(
        "game", nullptr, [&got] { got.push_back("fail"); }, false);
    EXPECT_EQ(got, std::vector<std::string>{"fail"});
    // Switching on works on the service as it is, without a second Initialize, and an interstitial
    // is ready once it has settled.
    service->EnableAds(false);
    EXPECT_TRUE(service->GetAdsEnabled());
    SettleService();
    EXPECT_TRUE(service->GetCurrentInterstitial()->InterstitialIsLoaded());
}

TEST_F(AdsServiceTest, PaidListenersHearEveryBlockThroughOneConnection) {
    Make();
    std::vector<std::string> paid;
    // Added before Initialize, when there are no blocks yet, so the service has to pass the
    // listener on to the blocks it makes later.
    engine::Connection c = service->AddListenerOnPaidEvent(
        [&paid](const RevenueReport&, const std::string& unit, const std::string& kind) {
            paid.push_back(kind + " " + unit);
        });
    service->Initialize(PlacementType::default_, nullptr, false);
    SettleService();
    service->GetBanner()->ShowBanner();
    SettleService(0);
    // Three ads were requested, but only the one that was shown has been reported: revenue comes
    // with showing and not with loading.
    EXPECT_EQ(paid, std::vector<std::string>{"banner main-network/default/banner"});
    service->RemoveListenerOnPaidEvent(c);
    // Hiding, requesting and showing again repeats the steps that led to the first report, so a
    // size that stays at 1 is down to the removed listener.
    service->GetBanner()->HideBanner();
    service->GetBanner()->RequestBanner();
    SettleService();
    service->GetBanner()->ShowBanner();
    SettleService(0);
    EXPECT_EQ(paid.size(), 1u);
}

TEST_F(AdsServiceTest, ASessionSendsEveryAdEventByItsName) {
    Make();
    service->Initialize(PlacementType::default_, nullptr, false);
    SettleService();
    // The concrete types give access to ShowingAd, through which the test ends each ad itself.
    auto interstitial = std::dynamic_pointer_cast<Interstitial>(service->GetCurrentInterstitial());
    auto rewarded = std::dynamic_pointer_cast<Rewarded>(service->GetRewarded());
    ASSERT_TRUE(interstitial && rewarded);
    service->GetLimitations()->CountTap();  // no pointer went down: the taps stay at 0
    interstitial->SetIsInterstitialCanLaunch(nullptr);
    interstitial->ShowInterstitial("game", nullptr, nullptr, false);
    SettleService(0);
    // The interstitial is finished and settled before the rewarded ad is shown, so the two are
    // never up together.
    interstitial->ShowingAd()->Finish(true);
    SettleService(0);
    rewarded->ShowReward("revive", nullptr, nullptr);
    SettleService(0);
    rewarded->ShowingAd()->Finish(true);
    SettleService(0);
    service->GetBanner()->ShowBanner();
    SettleService(0);
    std::vector<std::string> names;
    // Keeps the part before the first space, which is the event name. For a line without a space,
    // find returns npos and substr gives the whole line.
    for (const std::string& line : journal)
        names.push_back(line.substr(0, line.find(' ')));
    // unique removes only neighbours that are equal, so the sort must come first. What is left is
    // the set of names in alphabetical order, which expected has to follow; how often or when an
    // event came is not checked.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    const std::vector<std::string> expected = {"ad_ban_paid", "ad_ban_start", "ad_int_paid",
                                               "ad_int_show", "ad_int_start", "ad_int_trig",
                                               "ad_rew_paid", "ad_rew_show",  "ad_rew_start"};
    EXPECT_EQ(names, expected);
    EXPECT_FALSE(analytics.offMainLoop) << "every event is sent on the main loop";
}

TEST_F(AdsServiceTest, PersonalisationIsStoredAsText) {
    Make();
    EXPECT_FALSE(service->IsPersonalized());
    service->SetPersonalized(true);
    EXPECT_EQ(engine::Prefs::GetString(AdsService::kPersonalizedKey, ""), "1");
    EXPECT_TRUE(service->IsPersonalized());
}

TEST_F(AdsServiceTest, AMissingSettingsAssetThrowsThePackagesTwoLines) {
    // The override folder hides nothing, so point both roots at an empty folder.
    engine::Assets::SetRoots(assets.Path().string());
    code = "ru";
    Make();
    try {
        service->Initialize(PlacementType::default_, nullptr, false);
        ADD_FAILURE() << "no exception";
    } catch (const QuorvelAdsException& e) {
        EXPECT_STREQ(e.what(),
                     "File not found - Quorvel Ads Settings.asset\n"
                     "Please, setup through Quorvel/Create Ads Settings menu\n");
        // The message speaks of the package's asset, while File gives the name that was really
        // looked for, here the one for ru. OneLine puts that name in front and joins the two lines
        // with a space for use in a log.
        EXPECT_EQ(e.File(), "yandex_ads_settings.json");
        EXPECT_EQ(e.OneLine(),
                  "yandex_ads_settings.json: File not found - Quorvel Ads Settings.asset "
                  "Please, setup through Quorvel/Create Ads Settings menu");
    }
    // The settings are read before anything is built, so after the failure there is neither a
    // rewarded block nor a network.
    EXPECT_EQ(service->GetRewarded(), nullptr);
    EXPECT_EQ(made, nullptr);
}

TEST_F(AdsServiceTest, ACodeArrivingLaterWithoutSettingsReleasesStartUp) {
    // As the language page answers: frames after Initialize, with nobody to throw to.
    engine::Assets::SetRoots(assets.Path().string());
    answerLater = true;
    Make();
    int told = 0;
    service->Initialize(
        PlacementType::default_, [&told] { ++told; }, false);
    // Capturing starts after Initialize, so the single line counted below comes from the answer.
    support::LogCapture errors(engine::LogLevel::Error);
    ASSERT_TRUE(pendingAnswer);
    // The same failure that Initialize throws elsewhere is turned into one error line here. The
    // start-up callback must still be called, since no interstitial will be requested whose end
    // could release it.
    EXPECT_NO_THROW(pendingAnswer("en"));
    EXPECT_EQ(told, 1);
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_NE(errors.Lines()[0].find("Ads are off: quorvel_ads_settings.json: File not found"),
              std::string::npos)
        << errors.Lines()[0];
    EXPECT_EQ(service->GetRewarded(), nullptr);
}

TEST_F(AdsServiceTest, BadSettingsNameTheFileAndTheField) {
    // Builds one placement entry with all four units, each named after the type and its key, such
    // as default_bannerID. A non-empty extraKey adds a fifth pair, which is a duplicate when it
    // repeats one of the four.
    auto entry = [](const std::string& type, const std::string& extraKey = "") {
        nlohmann::json pairs = nlohmann::json::array();
        for (const char* k : {"_bannerID", "_interstitialID", "_interstitialSplashID", "_videoID"})
            pairs.push_back({{"BlockType", k}, {"Identifier", type + k}});
        if (!extraKey.empty()) pairs.push_back({{"BlockType", extraKey}, {"Identifier", "x"}});
        return nlohmann::json{{"PlacementType", type}, {"RemotePair", pairs}};
    };
    // Each case breaks one rule, and the expected text is the path to the field, counted from 0.
    // In the first, the third entry repeats 'test', hence index 2; in the second, the extra pair
    // follows the four regular ones, hence index 4. A file without a default entry is refused as
    // well, since the other types fall back to it.
    const std::vector<std::pair<nlohmann::json, std::string>> cases = {
        {{{"PlacementsAndroid", {entry("default"), entry("test"), entry("test")}}},
         "PlacementsAndroid[2].PlacementType: 'test' is listed twice"},
        {{{"PlacementsAndroid", {entry("default", "_videoID")}}},
         "PlacementsAndroid[0].RemotePair[4].BlockType: '_videoID' is listed twice"},
        {{{"PlacementsAndroid", {entry("bonus")}}}, "PlacementsAndroid[0].PlacementType"},
        {{{"PlacementsAndroid", {entry("test")}}}, "no entry for the placement type 'default'"},
        {{{"PlacementsAndroid", {entry("default")}}, {"TimeLimit", -3}}, "TimeLimit"},
        {{{"PlacementsAndroid", {entry("default")}}, {"ClicksLimit", "two"}}, "ClicksLimit"},
    };
    for (const auto& [json, expected] : cases) {
        WriteSettings("quorvel_ads_settings.json", json.dump());
        Make();
        try {
            service->Initialize(PlacementType::default_, nullptr, false);
            ADD_FAILURE() << json.dump();
        } catch (const engine::AssetError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("quorvel_ads_settings.json"), std::string::npos) << message;
            EXPECT_NE(message.find(expected), std::string::npos) << message;
        }
        // A refused file leaves the service without a banner, not with one on wrong units.
        EXPECT_EQ(service->GetBanner(), nullptr);
    }
}

TEST_F(AdsServiceTest, AVariantWithoutItsEntryFallsBackToDefault) {
    nlohmann::json pairs = nlohmann::json::array();
    for (const char* k : {"_bannerID", "_interstitialID", "_interstitialSplashID", "_videoID"})
        pairs.push_back({{"BlockType", k}, {"Identifier", std::string("d") + k}});
    // This entry lists the rewarded unit alone, so its other three have to come from default.
    nlohmann::json partial = {{"PlacementType", "test2"},
                              {"RemotePair", {{{"BlockType", "_videoID"}, {"Identifier", "t2"}}}}};
    WriteSettings("quorvel_ads_settings.json",
                  nlohmann::json{{"PlacementsAndroid",
                                  {{{"PlacementType", "default"}, {"RemotePair", pairs}}, partial}}}
                      .dump());
    // The fallback works unit by unit: test2 takes its banner from default but keeps its own t2
    // for rewarded. control has no entry at all and gets d_bannerID and d_videoID.
    for (PlacementType type : {PlacementType::test2, PlacementType::control}) {
        Make();
        service->Initialize(type, nullptr, false);
        EXPECT_EQ(service->GetPlacements().Banner, "d_bannerID");
        EXPECT_EQ(service->GetPlacements().Rewarded,
                  type == PlacementType::test2 ? "t2" : "d_videoID");
        service.reset();
        world.Step(1.0f / 60.0f);
    }
}

TEST_F(AdsServiceTest, TheShippedSettingsCoverEveryVariantWithAllFourUnits) {
    for (const char* name : {QuorvelAdsSettings::kMainName, QuorvelAdsSettings::kAlternativeName}) {
        const std::string file = QuorvelAdsSettings::FileOf(name);
        // Loads and converts the shipped files directly, without a service or a network, so a
        // fault in them shows up here by file name.
        const PlacementMap map = QuorvelAdsSettings::Convert(QuorvelAdsSettings::Load(file), file);
        // The count is fixed, so adding a placement type to the shipped files means changing it
        // here too.
        EXPECT_EQ(map.size(), 6u) << file;
        for (const auto& [type, units] : map)
            EXPECT_EQ(units.size(), 4u) << file << " " << PlacementTypeName(type);
    }
}

}  // namespace
}  // namespace quorvel::ads
