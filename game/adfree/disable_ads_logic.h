#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "game/adfree/i_disable_ads_factory.h"
#include "game/adfree/i_timer_controller.h"
#include "game/adfree/no_ads_callback.h"

namespace quorvel::ads {
class IAdsService;
}
namespace quorvel::remote {
class IRemote;
}

namespace game {

class SoundConnector;
class TweenBase;

/// The ad-free reward: two rewarded advertisements watched in the offer window switch
/// advertising off for a day, kept by the persistent timer "DisableAds"; when it completes,
/// advertising comes back, the progress starts again at 0 and the start-screen button returns.
/// One logic object per scene: it launches its own timer service, which resumes a running
/// day (switching advertising off again) or ends one that passed while the game was away.
class DisableAdsLogic {
public:
    static constexpr const char* DisableAdsTimerKey = "DisableAds";
    /// The rewarded placement of the offer.
    static constexpr const char* kRewardName = "disable_ads_24h";
    /// The interstitial shown when the offer is declined.
    static constexpr const char* kDeclineScreen = "game";

    /// `factory` empty: a DisableAdsFactory with its default parent paths. `timerController`
    /// empty: a new TimerController.
    DisableAdsLogic(SoundConnector* soundConnector, TweenBase* tweenBase,
                    std::shared_ptr<quorvel::remote::IRemote> remoteInheritor,
                    std::shared_ptr<quorvel::ads::IAdsService> adsInheritor,
                    std::function<void()> onEnd,
                    std::shared_ptr<IDisableAdsFactory> factory = nullptr,
                    std::shared_ptr<ITimerController> timerController = nullptr);
    ~DisableAdsLogic();
    DisableAdsLogic(const DisableAdsLogic&) = delete;
    DisableAdsLogic& operator=(const DisableAdsLogic&) = delete;

    /// Makes the offer window, and the start-screen button unless the day is running.
    void SpawnAllElements();
    /// Opens the offer, or, while the day runs, only calls the end action.
    void Open();
    /// Ends the countdowns (the stored timer stays) and removes the UI objects.
    void Clear();

    /// Watched so far in this run of the game.
    static std::int32_t Counter() { return _counter; }
    /// Back to a fresh process (tests).
    static void ResetCounter() { _counter = 0; }
    ITimerController& TimerService() { return *_timerController; }
    IDisableAdsFactory& Factory() { return *_disableAdsFactory; }

private:
    void Yes();
    void No();
    void OnReward();
    void ClearAndNext();
    void SpawnButton();
    void OnTimerStart();
    void OnTimerComplete();
    bool AdsDayRunning() const;

    static inline std::int32_t _counter = 0;
    std::int32_t _maxAdsCounter = 2;
    std::shared_ptr<quorvel::ads::IAdsService> _adsInheritor;
    std::shared_ptr<IDisableAdsFactory> _disableAdsFactory;
    std::shared_ptr<quorvel::remote::IRemote> _remoteInheritor;
    std::shared_ptr<ITimerController> _timerController;
    std::shared_ptr<NoAdsCallback> _noAdsCallback;
    std::function<void()> _onEnd;
    engine::WeakRef<SoundConnector> _soundConnector;
    engine::WeakRef<TweenBase> _tweenBase;
    // Advertisement callbacks may come after this logic has gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
