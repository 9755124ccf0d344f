#pragma once

#include <atomic>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
}
namespace quorvel::ads {
class IAdsService;
}

namespace game {

class ICurrentScreen;

/// The splash view at launch. Its picture fades in while shrinking a little; once that has
/// played and start-up reports ready (Complete), it asks for the first interstitial and goes.
/// It waits for readiness as long as it takes, holding play under kHoldName all the while.
class Splash : public engine::Component {
public:
    /// The interstitial asked for when the splash goes.
    static constexpr const char* kTargetScreen = "start";
    /// The splash's hold on play.
    static constexpr const char* kHoldName = "Splash";

    /// Silences log output to the console when the splash starts.
    bool disableAllLogs = false;
    engine::WeakRef<engine::Image> splashImage;
    /// Seconds of the fade and the scale (headless runs may shorten it).
    float duration = 2;
    /// Uniform scale the picture ends at.
    float targetScale = 0.9f;

    void Construct(std::shared_ptr<quorvel::ads::IAdsService> adsService,
                   std::shared_ptr<ICurrentScreen> currentScreen);
    void InjectFrom(engine::Container& c) override;

    /// Start-up is complete. Safe from any thread: the mark is read on the main loop.
    void Complete();
    bool isReady() const { return _isReady.load(); }
    bool isAnimationComplete() const { return _isAnimationComplete; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Launch();

    std::shared_ptr<quorvel::ads::IAdsService> _adsService;
    std::atomic<bool> _isReady{false};
    bool _isAnimationComplete = false;
    bool closing_ = false;
};

}  // namespace game
