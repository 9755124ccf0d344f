/*
 * Takes two services from the container and keeps them for the settings component.
 */
#include "game/audio/settings.h"

#include "engine/di/container.h"
#include "services/quorvel_ads/i_ads_service.h"
#include "services/quorvel_remote/i_remote.h"

namespace game {

void Settings::Construct(std::shared_ptr<quorvel::remote::IRemote> remote,
                         std::shared_ptr<quorvel::ads::IAdsService> ads) {
    // Shared ownership keeps both services alive for as long as this component holds them.
    _remote = std::move(remote);
    _ads = std::move(ads);
}

void Settings::InjectFrom(engine::Container& c) {
    Construct(c.TryResolve<quorvel::remote::IRemote>(), c.TryResolve<quorvel::ads::IAdsService>());
}

}  // namespace game
