#pragma once

#include <functional>
#include <memory>

#include "services/quorvel_ads/ads_environment.h"

namespace engine {
class Container;
}
namespace quorvel::analytics {
class IAnalytics;
class ISessionManager;
}  // namespace quorvel::analytics
namespace quorvel::remote {
class IRemote;
}

namespace game {

/// Binds the six services, each to one instance for the whole process: the current-screen
/// holder (made here, on "splash"), the session counter, the ads logger, the ads service,
/// analytics and remote configuration. Every factory runs at the first request.
class ServicesRegistration {
public:
    /// Where the services whose packages are not built here come from; an empty factory
    /// binds the do-nothing service (no session counted).
    struct Sources {
        std::function<std::shared_ptr<quorvel::analytics::ISessionManager>(engine::Container&)>
            sessionManager;
        std::function<std::shared_ptr<quorvel::analytics::IAnalytics>(engine::Container&)>
            analytics;
        std::function<std::shared_ptr<quorvel::remote::IRemote>(engine::Container&)> remote;
        /// How the ads service reaches its networks and the language code.
        std::function<quorvel::ads::AdsEnvironment()> adsEnvironment;
    };

    static void InstallBindings(engine::Container& c, const Sources& sources = {});
};

}  // namespace game
