#pragma once

#include <functional>

#include "engine/core/component.h"

namespace game {

/// The scene's hook into the ad-free reward: each call rebuilds the logic and the
/// start-screen button for this scene, and the first call of a run of the game opens the
/// offer by itself.
class DisableAdsWindowOpenPoint : public engine::Component {
public:
    /// Whether the offer may open by itself now; empty: always. While it says no, calls only
    /// rebuild, and the offer still opens once later in the run when it says yes.
    std::function<bool()> mayOpen;

    void Call();

    /// Back to a fresh process (tests).
    static void ResetSession() { _oneTimeInSession = false; }

private:
    static inline bool _oneTimeInSession = false;
    bool _oneTimeOnScene = false;
};

}  // namespace game
