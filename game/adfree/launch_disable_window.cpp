/*
 * Keeps one object alive across scenes and swaps the ad-free logic inside it on each LaunchLogic.
 * The services are merely stored by InjectFrom, so they have to arrive before LaunchLogic hands
 * them on. Prepare and Open act on the logic built there and do nothing without one.
 */
#include "game/adfree/launch_disable_window.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "game/audio/sound_connector.h"
#include "game/ui/tween_base.h"
#include "services/quorvel_ads/i_ads_service.h"
#include "services/quorvel_remote/i_remote.h"

namespace game {
namespace {
LaunchDisableWindow* instance = nullptr;
}

LaunchDisableWindow* LaunchDisableWindow::Instance() {
    return instance;
}

void LaunchDisableWindow::Construct(std::shared_ptr<quorvel::ads::IAdsService> adsService,
                                    std::shared_ptr<quorvel::remote::IRemote> remote) {
    _adsService = std::move(adsService);
    _remote = std::move(remote);
}

void LaunchDisableWindow::InjectFrom(engine::Container& c) {
    Construct(c.TryResolve<quorvel::ads::IAdsService>(), c.TryResolve<quorvel::remote::IRemote>());
}

void LaunchDisableWindow::Awake() {
    if (instance && instance != this) {
        gameObject().world().Destroy(&gameObject());
        return;
    }
    instance = this;
    gameObject().world().DontDestroyOnLoad(&gameObject());
}

void LaunchDisableWindow::OnDestroy() {
    // A duplicate destroyed by Awake also ends here; without this check it would clear the pointer
    // to the surviving object.
    if (instance != this) return;
    instance = nullptr;
    if (DisableAdsLogic && !gameObject().world().IsTearingDown()) DisableAdsLogic->Clear();
    DisableAdsLogic.reset();
}

void LaunchDisableWindow::LaunchLogic(std::function<void()> onEnd) {
    if (DisableAdsLogic) DisableAdsLogic->Clear();
    // The old logic goes before the new one is built, so the two never exist side by side.
    DisableAdsLogic.reset();
    engine::World& world = gameObject().world();
    // The qualified name is needed because the member DisableAdsLogic hides the class of the same
    // name here.
    DisableAdsLogic = std::make_unique<game::DisableAdsLogic>(
        SoundConnector::Instance(), world.FindObjectOfType<TweenBase>(true), _remote, _adsService,
        std::move(onEnd), makeFactory ? makeFactory() : nullptr);
}

void LaunchDisableWindow::Prepare() {
    if (DisableAdsLogic) DisableAdsLogic->SpawnAllElements();
}

void LaunchDisableWindow::Open(std::function<void()>) {
    if (DisableAdsLogic) DisableAdsLogic->Open();
}

}  // namespace game
