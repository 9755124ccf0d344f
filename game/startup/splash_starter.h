#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace quorvel::ads {
class IAdsService;
}

namespace game {

class Splash;

/// A stand-in start-up step for builds on the do-nothing services: brings up the ads service
/// on the first frame and tells the splash that start-up is complete once the first
/// interstitial request has finished.
class SplashStarter : public engine::Component {
public:
    /// The splash to complete; when empty, the first one in the world (inactive ones too).
    engine::WeakRef<Splash> splash;

    void Construct(std::shared_ptr<quorvel::ads::IAdsService> adsService);
    void InjectFrom(engine::Container& c) override;

    void Start() override;

private:
    void OnInterstitialLoaded();

    std::shared_ptr<quorvel::ads::IAdsService> _adsService;
};

}  // namespace game
