/*
 * Brings advertising up in two steps: Initialize asks the environment for a language code, and
 * OnCode, run inside that call or later, turns the code into settings, placements, a network and
 * three blocks. Afterwards the class mainly passes on the blocks' revenue and applies the ads
 * switch. That switch is stored in preferences, and the banner and interstitial are told of it
 * through SetEnabled. The blocks are null until OnCode has made them, so the methods that can be
 * called earlier check for that. Teardown starts with the pacing and ends with the network.
 */
#include "services/quorvel_ads/ads_service.h"

#include "engine/assets/asset_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/wall_clock.h"
#include "engine/prefs/preferences_store.h"
#include "services/quorvel_ads/banner.h"
#include "services/quorvel_ads/interstitial.h"
#include "services/quorvel_ads/quorvel_ads_exception.h"
#include "services/quorvel_ads/rewarded.h"
#include "services/quorvel_ads/yandex_mobile_ads_banner.h"
#include "services/quorvel_ads/yandex_mobile_ads_interstitial_ad.h"
#include "services/quorvel_ads/yandex_mobile_ads_rewarded_ad.h"

namespace quorvel::ads {

namespace {

std::unique_ptr<sdk::ads::AdNetwork> AssetNetwork(bool alternative) {
    const char* file = alternative ? "ad_networks/alternative.json" : "ad_networks/main.json";
    return std::make_unique<sdk::ads::AdNetwork>(alternative ? "alternative" : "main",
                                                 sdk::ads::AdNetworkSettings::Load(file), 1);
}

// The match is exact and case-sensitive: "ru" picks the alternative network, while "RU", "ru-RU"
// and "default" all stay on the main one.
bool IsAlternativeCode(const std::string& code) {
    return code == "ru" || code == "be" || code == "uk";
}

}  // namespace

AdsService::AdsService(std::shared_ptr<analytics::IAnalytics> analytics,
                       std::shared_ptr<IAdsLogger> logger, AdsEnvironment environment)
    : analytics_(std::move(analytics)),
      logger_(std::move(logger)),
      environment_(std::move(environment)) {
    // Empty hooks are filled in here so that later code can call them without a check; `world` may
    // stay empty because World() handles that. The default requestCode answers during the call, so
    // with it the whole setup finishes inside Initialize, on the main network.
    if (!environment_.requestCode) {
        environment_.requestCode = [](std::function<void(const std::string&)> done) {
            done("default");
        };
    }
    if (!environment_.makeNetwork) environment_.makeNetwork = AssetNetwork;
    if (!environment_.attachNetwork) {
        environment_.attachNetwork = [](sdk::ads::AdNetwork& network, engine::World& world) {
            AdNetworkPump::Attach(world, network);
        };
    }
    if (!environment_.wallClock) environment_.wallClock = engine::WallClock::NowSeconds;
}

AdsService::~AdsService() {
    *alive_ = false;
    // The pacing and the blocks go first (members), then the network; the pump must not
    // outlive the network it points at.
    if (AdNetworkPump* pump = pump_.Get()) pump->network = nullptr;
    limitations_.reset();
    // Ends the paid subscriptions while the blocks still exist; their callbacks capture `this`.
    blockPaid_.clear();
    currentInterstitial_.reset();
    interstitial_.reset();
    banner_.reset();
    rewarded_.reset();
}

engine::World& AdsService::World() const {
    return environment_.world ? environment_.world() : engine::World::Current();
}

void AdsService::Initialize(PlacementType placementType, std::function<void()> onInterstitialLoaded,
                            bool isSplash) {
    if (requested_) {
        // One set of blocks per run: a second start-up only hears that it may go on.
        logger_->LogWithoutFormat("Initialize called again; the first one stands");
        if (onInterstitialLoaded) onInterstitialLoaded();
        return;
    }
    requested_ = true;
    onInterstitialLoaded_ = std::move(onInterstitialLoaded);
    std::weak_ptr<bool> alive = alive_;
    // Shared rather than a plain local because the callback may run after this call has returned.
    // While it is true, an exception from OnCode travels through requestCode to the caller; once
    // it is false, the callback catches the exception itself.
    auto inInitialize = std::make_shared<bool>(true);
    environment_.requestCode(
        [this, alive, inInitialize, placementType, isSplash](const std::string& code) {
            auto a = alive.lock();
            if (!a || !*a) return;
            if (*inInitialize) {
                OnCode(code, placementType, isSplash);  // the caller hears what goes wrong
                return;
            }
            // A code that comes later has no caller to tell: the game goes on without ads,
            // and start-up is released.
            try {
                OnCode(code, placementType, isSplash);
            } catch (const QuorvelAdsException& e) {
                ReportFailure(e.OneLine());
            } catch (const std::exception& e) {
                ReportFailure(e.what());
            }
        });
    *inInitialize = false;
}

void AdsService::ReportFailure(const std::string& what) {
    engine::Log::Error("Ads are off: " + what);
    // Taken out and cleared before the call, so a callback that comes back into the service cannot
    // be run a second time.
    std::function<void()> startup = std::move(onInterstitialLoaded_);
    onInterstitialLoaded_ = nullptr;
    if (startup) startup();
}

void AdsService::OnCode(const std::string& code, PlacementType placementType, bool isSplash) {
    if (network_) return;  // the code is asked for once; a second answer changes nothing
    // The editor stays on the main network whatever the code: "be" gives the alternative one
    // outside the editor and the main one inside it.
    const bool alternative = !environment_.inEditor && IsAlternativeCode(code);
    const std::string file = QuorvelAdsSettings::FileOf(
        alternative ? QuorvelAdsSettings::kAlternativeName : QuorvelAdsSettings::kMainName);
    // Checked before loading, so that a missing asset gets its own exception instead of a load
    // error. The throwing call never returns, so Load runs only for a file that exists.
    if (!engine::Assets::Exists(file)) logger_->ThrowNotSetupException(file);
    settings_ = QuorvelAdsSettings::Load(file);
    placementMap_ = QuorvelAdsSettings::Convert(settings_, file);
    // The logger needs the settings before the next line, since they decide whether it writes at
    // all.
    logger_->SetSettings(settings_);
    alternative_ = alternative;
    logger_->LogWithoutFormat("Initialize Ads With " +
                              std::string(PlacementTypeName(placementType)));
    engine::Log::Info(std::string("Ads on the ") + (alternative ? "alternative" : "main") +
                      " network (code '" + code + "', " + file + ")");
    SelectPlacements(placementType, file);
    // The network's settings are checked before anything is made, so a bad file leaves no
    // half-built blocks behind.
    network_ = environment_.makeNetwork(alternative);
    engine::World& world = World();
    environment_.attachNetwork(*network_, world);
    // The pump is remembered only if it drives this very network. The destructor clears the
    // network pointer of the remembered pump, and must not do that to one serving another network.
    // With a custom attachNetwork there may be no pump, and pump_ then stays empty.
    if (auto* pump = world.FindObjectOfType<AdNetworkPump>(true);
        pump && pump->network == network_.get())
        pump_.Reset(pump);
    CreateBlocks();
    const bool enabled = GetAdsEnabled();
    // Set before RequestAds below, because a block that is off ignores the request:
    // Banner::RequestBanner returns before it creates a view. The rewarded block has no such
    // switch here and is requested even with ads off.
    banner_->SetEnabled(enabled);
    interstitial_->SetEnabled(enabled);
    currentInterstitial_ = interstitial_;
    if (enabled) {
        // A new installation starts its pacing at its first open, so that open shows no
        // interstitial whatever the player taps under the splash.
        if (!engine::Prefs::HasKey(Limitations::kTimerKey)) {
            engine::Prefs::SetString(Limitations::kTimerKey,
                                     Limitations::FormatTime(environment_.wallClock()));
        }
        // Holds a raw pointer to the interstitial, which is why the destructor drops the pacing
        // before the block. The timer key is written above so that it already exists when the
        // pacing is made.
        limitations_ = std::make_unique<Limitations>(
            settings_, std::vector<IInterstitialBase*>{interstitial_.get()}, world,
            environment_.wallClock);
    }
    RequestAds(isSplash);
}

void AdsService::SelectPlacements(PlacementType placementType, const std::string& file) {
    auto entry = placementMap_.find(placementType);
    const auto& fallback = placementMap_.at(PlacementType::default_);  // Load checked it
    if (entry == placementMap_.end()) {
        engine::Log::Warning(file + ": no placements for '" +
                             std::string(PlacementTypeName(placementType)) +
                             "'; the default ones serve");
        entry = placementMap_.find(PlacementType::default_);
    }
    // Each unit falls back on its own: if the variant lists only "_bannerID", the banner uses that
    // ID and the other three come from the default entry. A key missing from both would make at()
    // throw.
    auto unit = [&](const char* key) {
        if (auto it = entry->second.find(key); it != entry->second.end()) return it->second;
        return fallback.at(key);
    };
    placements_.Banner = unit("_bannerID");
    placements_.Interstitial = unit("_interstitialID");
    placements_.SplashInterstitial = unit("_interstitialSplashID");
    placements_.Rewarded = unit("_videoID");
}

void AdsService::CreateBlocks() {
    engine::World& world = World();
    analytics::IAnalytics& analytics = *analytics_;
    // Start-up is released by the interstitial block from here on; the service gives the callback
    // away and no longer runs it itself.
    std::function<void()> startup = std::move(onInterstitialLoaded_);
    if (alternative_) {
        rewarded_ = std::make_shared<YandexMobileAdsRewardedAd>(placements_.Rewarded, analytics,
                                                                *network_, world);
        banner_ = std::make_shared<YandexMobileAdsBanner>(analytics, placements_.Banner, *network_);
        interstitial_ = std::make_shared<YandexMobileAdsInterstitialAd>(
            analytics, placements_.Interstitial, std::move(startup), *network_, world);
    } else {
        rewarded_ = std::make_shared<Rewarded>(placements_.Rewarded, analytics, *network_, world);
        banner_ = std::make_shared<Banner>(placements_.Banner, analytics, *network_, world);
        interstitial_ =
            std::make_shared<Interstitial>(placements_.SplashInterstitial, placements_.Interstitial,
                                           analytics, std::move(startup), *network_, world);
    }
    // Joins the revenue of the three blocks into one notification, so a listener of the service
    // need not know which network is in use. The connections are kept in blockPaid_, because a
    // subscription ends when its connection is destroyed.
    auto forward = [this](const RevenueReport& report, const std::string& placement,
                          const std::string& kind) {
        paidListeners_.Raise(report, placement, kind);
    };
    blockPaid_.push_back(rewarded_->AddListenerOnPaidEvent(forward));
    blockPaid_.push_back(banner_->AddListenerOnPaidEvent(forward));
    blockPaid_.push_back(interstitial_->AddListenerOnPaidEvent(forward));
}

// The checks matter for EnableAds, which may be called before the code has arrived; the request is
// then skipped, and OnCode makes it once the blocks exist.
void AdsService::RequestAds(bool isSplash) {
    if (rewarded_) rewarded_->RequestRewardedVideo();
    if (interstitial_) interstitial_->RequestInterstitial(isSplash);
    if (banner_) banner_->RequestBanner();
}

bool AdsService::IsPersonalized() const {
    return engine::Prefs::GetString(kPersonalizedKey, "0") == "1";
}

void AdsService::SetPersonalized(bool value) {
    engine::Prefs::SetString(kPersonalizedKey, value ? "1" : "0");
}

// A missing key reads as 1, so ads are on until something stores another value; anything but 1
// counts as off.
bool AdsService::GetAdsEnabled() const {
    return engine::Prefs::GetInt(kAdsEnabledKey, 1) == 1;
}

// Changes the stored value only. Blocks that already exist keep their state until DisableAds or
// EnableAds passes the value on.
void AdsService::SetAdsEnabled(bool value) {
    engine::Prefs::SetInt(kAdsEnabledKey, value ? 1 : 0);
}

// Stores the switch first, since the blocks are then given the value read back from preferences.
// Rewarded ads are left alone, and without blocks only the stored value changes, which OnCode
// reads later.
void AdsService::DisableAds() {
    SetAdsEnabled(false);
    if (banner_) {
        banner_->HideBanner();
        banner_->SetEnabled(GetAdsEnabled());
    }
    if (interstitial_) interstitial_->SetEnabled(GetAdsEnabled());
}

void AdsService::EnableAds(bool isSplash) {
    SetAdsEnabled(true);
    // Shown before it is enabled: a banner that was off stays hidden until the next show.
    if (banner_) {
        banner_->ShowBanner();
        banner_->SetEnabled(GetAdsEnabled());
    }
    // Must come before RequestAds, or the interstitial would be asked for an ad while still
    // switched off.
    if (interstitial_) interstitial_->SetEnabled(GetAdsEnabled());
    RequestAds(isSplash);
}

engine::Connection AdsService::AddListenerOnPaidEvent(PaidListener listener) {
    if (!listener) return {};
    return paidListeners_.Connect(std::move(listener));
}

void AdsService::RemoveListenerOnPaidEvent(engine::Connection& connection) {
    connection.Disconnect();
}

// Tries the concrete type of each network in turn, as the interface has no access to the ad
// object. A cast from null gives null, so the result is also null before initialisation, and for a
// block of some other type put in through SetCurrentInterstitial.
std::shared_ptr<sdk::ads::AdObject> AdsService::ShowingInterstitial() const {
    if (auto* main = dynamic_cast<Interstitial*>(currentInterstitial_.get()))
        return main->ShowingAd();
    if (auto* alt = dynamic_cast<YandexMobileAdsInterstitialAd*>(currentInterstitial_.get()))
        return alt->ShowingAd();
    return nullptr;
}

std::shared_ptr<sdk::ads::AdObject> AdsService::ShowingRewarded() const {
    if (auto* main = dynamic_cast<Rewarded*>(rewarded_.get())) return main->ShowingAd();
    if (auto* alt = dynamic_cast<YandexMobileAdsRewardedAd*>(rewarded_.get()))
        return alt->ShowingAd();
    return nullptr;
}

// Asks the block itself, so this reports what is on screen rather than the ads switch; a banner of
// neither type counts as not visible.
bool AdsService::IsBannerVisible() const {
    if (auto* main = dynamic_cast<Banner*>(banner_.get())) return main->IsVisible();
    if (auto* alt = dynamic_cast<YandexMobileAdsBanner*>(banner_.get())) return alt->IsVisible();
    return false;
}

}  // namespace quorvel::ads
