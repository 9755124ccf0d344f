#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "game/adfree/ad_free_window.h"

namespace engine {
class Button;
}

namespace game {

/// Tells the player the day without advertisements has begun.
class CongratsWindow : public AdFreeWindow {
public:
    engine::WeakRef<engine::Button> ContinueButton;

    /// A click on Continue closes the window with `next` as its end action, then clicks.
    void Construct(SoundConnector* soundConnector, TweenBase* tweenBase,
                   std::function<void()> next);
    /// Without effect: the window shows no clock.
    void SetTime(std::int32_t) {}
    void ClearTime() {}
};

}  // namespace game
