#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "game/adfree/disable_ads_logic.h"

namespace game {

/// The one object, kept across scene loads, that owns the ad-free reward's logic and builds
/// it again for each scene.
class LaunchDisableWindow : public engine::Component {
public:
    static LaunchDisableWindow* Instance();

    /// The current logic; empty before the first LaunchLogic.
    std::unique_ptr<game::DisableAdsLogic> DisableAdsLogic;
    /// Makes the factory for the current scene's layout; empty: the default parent paths.
    std::function<std::shared_ptr<IDisableAdsFactory>()> makeFactory;

    void Construct(std::shared_ptr<quorvel::ads::IAdsService> adsService,
                   std::shared_ptr<quorvel::remote::IRemote> remote);
    void InjectFrom(engine::Container& c) override;

    /// A second instance destroys its own object; the first stays across scene loads.
    void Awake() override;
    void OnDestroy() override;

    /// Clears the current logic and makes a new one with the scene's sound connector and
    /// animations.
    void LaunchLogic(std::function<void()> onEnd);
    void Prepare();
    /// Opens the offer through the logic; `onEnd` is not used.
    void Open(std::function<void()> onEnd);

private:
    std::shared_ptr<quorvel::remote::IRemote> _remote;
    std::shared_ptr<quorvel::ads::IAdsService> _adsService;
};

}  // namespace game
