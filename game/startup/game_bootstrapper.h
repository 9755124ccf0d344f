#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/connection.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/startup/singleton.h"

namespace quorvel::ads {
class IAdsService;
}
namespace quorvel::analytics {
class IAnalytics;
}
namespace quorvel::remote {
class IRemote;
}

namespace game {

class Splash;

#ifdef MERGELINE_VERSION
inline constexpr const char* kBuildVersion = MERGELINE_VERSION;  // set by the build
#else
inline constexpr const char* kBuildVersion = "1.0.0";
#endif

/// Brings the services up behind the splash, one after the other: remote configuration, then
/// analytics (with the version and A/B events), then ads with the variant remote configuration
/// chose. The splash completes once the first interstitial request has finished, or when the
/// whole sequence has taken `sequenceTimeLimit` seconds, whichever comes first; what is not
/// ready by then goes on in the background. Runs once per process (a single scene object).
class GameBootstrapper : public Singleton<GameBootstrapper> {
public:
    static constexpr const char* kSplashResource = "UI/Splash";
    static constexpr const char* kDoneLine = "All Sequence Initialized";

    /// Real seconds after which the splash goes whatever is still starting.
    float sequenceTimeLimit = 8;
    /// The application's version, for the "v…" event.
    std::string applicationVersion = kBuildVersion;
    /// Told the A/B group's name before "AB_remote_config" is sent (the scene gives it to
    /// Flurry as a user property).
    std::function<void(const std::string&)> onRemoteGroup;

    void Construct(std::shared_ptr<quorvel::ads::IAdsService> adsService,
                   std::shared_ptr<quorvel::remote::IRemote> remote,
                   std::shared_ptr<quorvel::analytics::IAnalytics> analytics);
    void InjectFrom(engine::Container& c) override;

    /// The splash made at start; empty once it has gone.
    Splash* SplashView() const;
    /// Which step the sequence is waiting for ("remote", "analytics", "ads"), or "complete".
    const char* Step() const;
    bool TimedOut() const { return timedOut_; }

    /// "v" + `version` with every "." made "_" (1.4.2 gives v1_4_2).
    static std::string VersionEventName(const std::string& version);

    void Start() override;

protected:
    void OnSingletonAwake() override;

private:
    enum class Stage { Remote, Analytics, Ads, Complete };

    void OnRemoteLoaded();
    void OnAnalyticsLoaded();
    void SendRemoteEvents();
    void OnInterstitialLoaded();
    void CompleteSplash();
    engine::Routine Limit();

    std::shared_ptr<quorvel::ads::IAdsService> adsService_;
    std::shared_ptr<quorvel::remote::IRemote> remote_;
    std::shared_ptr<quorvel::analytics::IAnalytics> analytics_;
    engine::WeakRef<engine::GameObject> splash_;
    engine::Connection onFetch_;
    engine::Connection onInitialize_;
    Stage stage_ = Stage::Remote;
    bool timedOut_ = false;
    bool splashCompleted_ = false;
};

}  // namespace game
