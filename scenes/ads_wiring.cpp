#include "scenes/ads_wiring.h"

#include <atomic>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/level/revive_window.h"
#include "game/ui/hardware_back.h"
#include "scenes/ad_card.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "services/quorvel_ads/ad_network_pump.h"
#include "services/quorvel_ads/ads_service.h"
#include "services/quorvel_ads/location.h"

namespace scenes {

namespace {

AdsRunOptions runOptions;

quorvel::ads::AdsService* Service(engine::World& w) {
    engine::Container* c = w.container();
    auto ads = c ? c->TryResolve<quorvel::ads::IAdsService>() : nullptr;
    return dynamic_cast<quorvel::ads::AdsService*>(ads.get());
}

/// The strip at the bottom while the banner is shown, as tall as the banner says.
class BannerStrip : public engine::Component {
public:
    engine::RectTransform* strip = nullptr;
    /// Canvas units the banner takes now; 0 while it is hidden.
    static inline float room = 0;

    void Update() override {
        quorvel::ads::AdsService* ads = Service(gameObject().world());
        const bool visible = ads && ads->IsBannerVisible();
        room = visible ? ads->GetBanner()->GetBannerHeight() : 0;
        if (!strip) return;
        if (strip->gameObject().activeSelf() != visible) strip->gameObject().SetActive(visible);
        if (visible) strip->sizeDelta.y = room;
    }
    void OnDestroy() override { room = 0; }
};

/// Keeps this scene's windows clear of the banner: their area ends above it.
class BannerRoom : public engine::Component {
public:
    std::vector<engine::RectTransform*> areas;  // full-screen roots of the windows canvas

    void LateUpdate() override {
        const float room = BannerStrip::room;
        if (room == applied_) return;
        applied_ = room;
        for (engine::RectTransform* area : areas) {
            area->anchoredPosition.y = room / 2;
            area->sizeDelta.y = -room;
        }
    }

private:
    float applied_ = 0;
};

void BuildOverlay(engine::World& w) {
    auto* canvas = w.CreateObject("Ads Canvas")->AddComponent<engine::Canvas>();
    canvas->SetOrder(200);  // above the splash, which shows the first interstitial as it goes
    w.DontDestroyOnLoad(&canvas->gameObject());

    auto* bannerObject = w.CreateObject("Ad Banner Strip", &canvas->transform());
    auto* banner = bannerObject->AddComponent<BannerStrip>();
    engine::RectTransform* strip = ui::Node(w, "Ad Banner", canvas->transform(),
                                            ui::Place::At({0.5f, 0}, {0, 0}, {1080, 150}));
    strip->pivot = {0.5f, 0};
    ui::Fill(w, "Ad Banner Fill", strip->transform(), ui::Place::Fill(),
             engine::Color{0.93f, 0.94f, 0.97f, 1});
    ui::Label(w, "Ad Banner Mark", strip->transform(), ui::Place::At({0, 1}, {102, -23}, {180, 34}),
              "Ad", 26, engine::Color{0.95f, 0.6f, 0.1f, 1}, engine::TextAnchor::MiddleLeft,
              "AdBanner.Mark");
    ui::Label(w, "Ad Banner Text", strip->transform(), ui::Place::Fill(), "Banner advertisement",
              44, engine::Color{0.2f, 0.24f, 0.35f, 1}, engine::TextAnchor::MiddleCenter,
              "AdBanner.Text");
    strip->gameObject().SetActive(false);
    banner->strip = strip;

    AdCard* card = BuildAdCard(w, canvas->transform());
    card->rewardedSource = [card] {
        quorvel::ads::AdsService* ads = Service(card->gameObject().world());
        if (!ads || !ads->Network()) return std::shared_ptr<sdk::ads::AdObject>();
        card->rewardedSeconds = ads->Network()->Settings().rewardedSeconds;
        card->interstitialSeconds = ads->Network()->Settings().interstitialSeconds;
        return ads->ShowingRewarded();
    };
    card->interstitialSource = [card] {
        quorvel::ads::AdsService* ads = Service(card->gameObject().world());
        return ads ? ads->ShowingInterstitial() : nullptr;
    };
}

}  // namespace

void SetAdsRunOptions(const AdsRunOptions& options) {
    runOptions = options;
}

const AdsRunOptions& GetAdsRunOptions() {
    return runOptions;
}

std::string AdsCountryCode() {
    return runOptions.language.empty() ? "default" : runOptions.language;
}

quorvel::ads::AdsEnvironment MakeAdsEnvironment() {
    quorvel::ads::AdsEnvironment env;
    const AdsRunOptions options = runOptions;
    // The page is asked only in the window: a headless run must not depend on the network's
    // timing, and plays the main network unless --lang says otherwise.
    auto location = std::make_shared<quorvel::ads::Location>();
    env.requestCode = [options, location](std::function<void(const std::string&)> done) {
        if (!options.language.empty() || options.headless) {
            done(AdsCountryCode());
        } else {
            location->RequestForCode(std::move(done));
        }
    };
    // Headless, the network's "later" is the frame clock: a shared second count the pump moves.
    auto clock = std::make_shared<std::atomic<double>>(0.0);
    env.makeNetwork = [options, clock](bool alternative) {
        const char* file = alternative ? "ad_networks/alternative.json" : "ad_networks/main.json";
        sdk::ads::AdNetworkSettings settings = sdk::ads::AdNetworkSettings::Load(file);
        settings.ApplyOverrides(options.overrides);  // checked on the command line already
        // Each network draws its own fills from the run's seed.
        const std::uint64_t seed =
            (static_cast<std::uint64_t>(options.seed) << 1) | (alternative ? 1 : 0);
        sdk::ads::AdNetwork::Clock networkClock;
        if (options.headless) networkClock = [clock] { return clock->load(); };
        return std::make_unique<sdk::ads::AdNetwork>(alternative ? "alternative" : "main", settings,
                                                     seed, networkClock);
    };
    env.attachNetwork = [options, clock](sdk::ads::AdNetwork& network, engine::World& world) {
        quorvel::ads::AdNetworkPump* pump = quorvel::ads::AdNetworkPump::Attach(world, network);
        if (!options.headless) return;
        pump->beforeDrain = [clock, &network] {
            clock->store(clock->load() + engine::Time::unscaledDeltaTime());
            network.WaitIdle();
        };
    };
    return env;
}

bool BannerShown(engine::World& w) {
    quorvel::ads::AdsService* ads = Service(w);
    return ads && ads->IsBannerVisible();
}

float BannerRoomNow() {
    return BannerStrip::room;
}

void WireAds(engine::World& w) {
    if (!w.Find("Ads Canvas")) BuildOverlay(w);
    engine::GameObject* overlay = w.Find("Ads Canvas");
    AdCard* card = overlay ? overlay->GetComponentInChildren<AdCard>(true) : nullptr;

    if (engine::GameObject* windows = w.Find("Windows Canvas")) {
        auto* room = windows->AddComponent<BannerRoom>();
        for (engine::Transform* child : windows->transform().Children()) {
            auto* rect = child->gameObject().GetComponent<engine::RectTransform>();
            if (rect && rect->anchorMin == engine::Vector2{0, 0} &&
                rect->anchorMax == engine::Vector2{1, 1})
                room->areas.push_back(rect);
        }
    }
    // The back key under a card is the card's.
    if (auto* back = w.FindObjectOfType<game::HardwareBack>(true))
        back->ignoreWhileHeld.push_back(AdCard::kHoldName);
    // The revive offer's countdown must not run out while the player watches its ad.
    auto* revive = w.FindObjectOfType<game::ReviveWindow>(true);
    if (card && revive) {
        card->onPlay.Connect(revive, [revive](bool) { revive->Pause(); });
        card->onEnd.Connect(revive, [revive] { revive->UnPause(); });
    }
}

}  // namespace scenes
