#include "scenes/scene_registry.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/di/container.h"
#include "game/startup/services_registration.h"
#include "scenes/ads_wiring.h"
#include "scenes/analytics_wiring.h"
#include "scenes/game_scene.h"
#include "services/quorvel_ads/ads_dummy.h"
#include "services/quorvel_remote/remote.h"

namespace scenes {

void BindServices(engine::Container& c) {
    game::ServicesRegistration::Sources sources;
    sources.adsEnvironment = MakeAdsEnvironment;
    // Real remote configuration when a server address is set; without one, no network call.
    sources.remote = [](engine::Container&) { return quorvel::remote::Remote::Create(); };
    game::ServicesRegistration::InstallBindings(c, sources);
    // The analytics package and its session counter, over the five simulated providers.
    BindAnalytics(c);
    // Runs that did not ask for the simulated networks (tests, tools, scripted headless runs)
    // keep the do-nothing ads: every reward at once, no interstitial.
    if (!GetAdsRunOptions().simulated) c.Bind<quorvel::ads::IAdsService, quorvel::ads::AdsDummy>();
}

namespace {
SceneSettings settings;
RunStats stats;
}  // namespace

RunStats& Stats() {
    return stats;
}
const SceneSettings& Settings() {
    return settings;
}

void RegisterScenes(engine::World& world, const SceneSettings& s) {
    settings = s;
    stats = {};
    RegisterGameTemplates(world);
    world.RegisterScene(kGameScene, BuildGameScene);
}

}  // namespace scenes
