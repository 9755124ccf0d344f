#include "scenes/scene_registry.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/di/container.h"
#include "game/startup/screen_manager.h"
#include "game/startup/screen_names.h"
#include "scenes/game_scene.h"
#include "services/quorvel_ads/ads_dummy.h"
#include "services/quorvel_analytics/analytics_dummy.h"
#include "services/quorvel_remote/remote.h"

namespace scenes {

void BindServices(engine::Container& c) {
    c.Bind<game::ICurrentScreen>([](engine::Container&) {
        return std::make_shared<game::ScreenManager>(game::ScreenNames::Splash);
    });
    // The do-nothing services stand in until the real ones are registered.
    c.Bind<quorvel::ads::IAdsService, quorvel::ads::AdsDummy>();
    c.Bind<quorvel::analytics::IAnalytics, quorvel::analytics::AnalyticsDummy>();
    // Real remote configuration when a server address is set; without one, no network call.
    c.Bind<quorvel::remote::IRemote>(
        [](engine::Container&) { return quorvel::remote::Remote::Create(); });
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
