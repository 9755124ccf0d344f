/*
 * Runs start-up as a chain of callbacks: each completion handler moves stage_ on, then starts the
 * next service. A null service counts as finished at once, so the chain reaches Complete even with
 * no services. Limit runs beside the chain and shares stage_ and splashCompleted_ with it; it can
 * end the splash early but does not stop the chain. The callbacks given to services hold weak
 * references, so one that arrives after this object has gone does nothing.
 */
#include "game/startup/game_bootstrapper.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "game/ui/splash.h"
#include "services/quorvel_ads/i_ads_service.h"
#include "services/quorvel_ads/quorvel_ads_exception.h"
#include "services/quorvel_analytics/i_analytics.h"
#include "services/quorvel_remote/i_remote.h"

namespace game {

void GameBootstrapper::Construct(std::shared_ptr<quorvel::ads::IAdsService> adsService,
                                 std::shared_ptr<quorvel::remote::IRemote> remote,
                                 std::shared_ptr<quorvel::analytics::IAnalytics> analytics) {
    adsService_ = std::move(adsService);
    remote_ = std::move(remote);
    analytics_ = std::move(analytics);
}

void GameBootstrapper::InjectFrom(engine::Container& c) {
    // The steps below test each pointer for null, so a service left unresolved has its step
    // skipped.
    Construct(c.TryResolve<quorvel::ads::IAdsService>(), c.TryResolve<quorvel::remote::IRemote>(),
              c.TryResolve<quorvel::analytics::IAnalytics>());
}

std::string GameBootstrapper::VersionEventName(const std::string& version) {
    std::string name = "v" + version;
    for (char& c : name)
        if (c == '.') c = '_';
    return name;
}

Splash* GameBootstrapper::SplashView() const {
    engine::GameObject* splash = splash_.Get();
    return splash ? splash->GetComponentInChildren<Splash>(true) : nullptr;
}

const char* GameBootstrapper::Step() const {
    switch (stage_) {
        case Stage::Remote:
            return "remote";
        case Stage::Analytics:
            return "analytics";
        case Stage::Ads:
            return "ads";
        case Stage::Complete:
            break;
    }
    return "complete";
}

void GameBootstrapper::OnSingletonAwake() {
    // Made as the sequencer wakes rather than on its first frame: the splash holds play from
    // the very first frame, before any other object of the scene starts.
    engine::World& w = gameObject().world();
    // If no object is made, splash_ stays empty and the sequence runs without a splash.
    if (engine::GameObject* splash = w.Instantiate(kSplashResource)) {
        w.DontDestroyOnLoad(splash);
        splash_.Reset(splash);
    }
}

void GameBootstrapper::Start() {
    // Started before any service, so the limit also covers a remote fetch that never reports.
    StartRoutine(Limit());
    if (!remote_) {
        OnRemoteLoaded();
        return;
    }
    // Connected before Initialize, so a fetch that reports during that call is not missed.
    onFetch_ = remote_->AddOnFetch([self = engine::WeakRef<GameBootstrapper>(this)] {
        if (GameBootstrapper* b = self.Get()) b->OnRemoteLoaded();
    });
    remote_->Initialize();
}

void GameBootstrapper::OnRemoteLoaded() {
    if (stage_ != Stage::Remote) return;  // each source raises once; a second is ignored
    // Moved on before analytics starts: it may report inside Initialize, and OnAnalyticsLoaded
    // turns away any stage but Analytics.
    stage_ = Stage::Analytics;
    if (!analytics_) {
        OnAnalyticsLoaded();
        return;
    }
    onInitialize_ = analytics_->AddOnInitialize([self = engine::WeakRef<GameBootstrapper>(this)] {
        if (GameBootstrapper* b = self.Get()) b->OnAnalyticsLoaded();
    });
    analytics_->Initialize();
}

void GameBootstrapper::OnAnalyticsLoaded() {
    if (stage_ != Stage::Analytics) return;
    stage_ = Stage::Ads;
    // Ahead of the ads check, so the events go out even without an ads service.
    SendRemoteEvents();
    if (!adsService_) {
        OnInterstitialLoaded();
        return;
    }
    const quorvel::ads::PlacementType type =
        remote_ ? remote_->GetPlacementType() : quorvel::ads::PlacementType::default_;
    // Each handler finishes the sequence itself, since an Initialize that throws may not have run
    // its callback. If the callback did run, the Complete check in OnInterstitialLoaded drops the
    // second call.
    try {
        adsService_->Initialize(
            type,
            [self = engine::WeakRef<GameBootstrapper>(this)] {
                if (GameBootstrapper* b = self.Get()) b->OnInterstitialLoaded();
            },
            false);
    } catch (const quorvel::ads::QuorvelAdsException& e) {
        // The game plays on without ads rather than leave the player on the splash.
        engine::Log::Error("Start-up: ads are off: " + e.OneLine());
        OnInterstitialLoaded();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Start-up: ads are off: ") + e.what());
        OnInterstitialLoaded();
    }
}

void GameBootstrapper::SendRemoteEvents() {
    if (!analytics_) return;
    analytics_->Send(VersionEventName(applicationVersion), false);
    const quorvel::ads::PlacementType group =
        remote_ ? remote_->GetPlacementType() : quorvel::ads::PlacementType::default_;
    if (onRemoteGroup) onRemoteGroup(std::string(quorvel::ads::PlacementTypeName(group)));
    analytics_->Send("AB_remote_config",
                     {{"group", quorvel::analytics::ParameterValue::Enum(
                                    group, std::string(quorvel::ads::PlacementTypeName(group)))}},
                     false);
}

void GameBootstrapper::OnInterstitialLoaded() {
    if (stage_ == Stage::Complete) return;
    stage_ = Stage::Complete;
    engine::Log::Info(kDoneLine);
    CompleteSplash();
}

void GameBootstrapper::CompleteSplash() {
    // Reached from both the finished sequence and the time limit; the flag lets just the first one
    // complete the splash.
    if (splashCompleted_) return;
    splashCompleted_ = true;
    if (Splash* splash = SplashView()) splash->Complete();
}

engine::Routine GameBootstrapper::Limit() {
    // A limit of 0 or less skips the wait and goes straight to the stage check.
    if (sequenceTimeLimit > 0) co_await engine::WaitRealSeconds{sequenceTimeLimit};
    if (stage_ == Stage::Complete) co_return;
    // stage_ is left alone, so later callbacks still carry the sequence to Complete; their
    // CompleteSplash then does nothing.
    timedOut_ = true;
    // The cast drops the fraction: a limit of 2.5 is logged as 2.
    engine::Log::Warning("Start-up still waiting for " + std::string(Step()) + " after " +
                         std::to_string(static_cast<int>(sequenceTimeLimit)) +
                         " s: the splash goes now, the rest goes on in the background");
    CompleteSplash();
}

}  // namespace game
