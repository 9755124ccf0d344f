/*
 * Registers the start-up services in the container. For sessions, analytics and remote
 * configuration it takes the caller's factory when there is one and a do-nothing class otherwise.
 * The ads service depends on analytics and the logger, which its factory resolves when it runs;
 * that is why it can be bound here before analytics is.
 */
#include "game/startup/services_registration.h"

#include "engine/di/container.h"
#include "game/startup/screen_manager.h"
#include "game/startup/screen_names.h"
#include "services/quorvel_ads/ads_logger.h"
#include "services/quorvel_ads/ads_service.h"
#include "services/quorvel_analytics/analytics_dummy.h"
#include "services/quorvel_analytics/i_session_manager.h"
#include "services/quorvel_remote/remote_dummy.h"

namespace game {

namespace {

// Counts nothing: stands in until the analytics package's session counter is bound.
class UncountedSessions : public quorvel::analytics::ISessionManager {
public:
    std::int32_t GetSessionNumber() const override { return 0; }
    bool ShouldSendSessionStart() const override { return false; }
};

}  // namespace

void ServicesRegistration::InstallBindings(engine::Container& c, const Sources& sources) {
    c.BindInstance<ICurrentScreen>(std::make_shared<ScreenManager>(ScreenNames::Splash));
    if (sources.sessionManager) {
        c.Bind<quorvel::analytics::ISessionManager>(sources.sessionManager);
    } else {
        c.Bind<quorvel::analytics::ISessionManager, UncountedSessions>();
    }
    c.Bind<quorvel::ads::IAdsLogger, quorvel::ads::AdsLogger>();
    // Copied so that the factory owns it: sources is a reference, and its default argument is a
    // temporary that is gone by the time the factory runs.
    auto environment = sources.adsEnvironment;
    c.Bind<quorvel::ads::IAdsService>(
        [environment](engine::Container& k) -> std::shared_ptr<quorvel::ads::IAdsService> {
            // Calling an empty std::function would throw, so an empty environment factory gives a
            // default-constructed AdsEnvironment instead.
            return std::make_shared<quorvel::ads::AdsService>(
                k.Resolve<quorvel::analytics::IAnalytics>(), k.Resolve<quorvel::ads::IAdsLogger>(),
                environment ? environment() : quorvel::ads::AdsEnvironment{});
        });
    if (sources.analytics) {
        c.Bind<quorvel::analytics::IAnalytics>(sources.analytics);
    } else {
        c.Bind<quorvel::analytics::IAnalytics, quorvel::analytics::AnalyticsDummy>();
    }
    if (sources.remote) {
        c.Bind<quorvel::remote::IRemote>(sources.remote);
    } else {
        c.Bind<quorvel::remote::IRemote, quorvel::remote::RemoteDummy>();
    }
}

}  // namespace game
