#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace game {

/// The bot's other hand: it taps the windows' buttons (Play, revive, next level) the way a tap
/// at the button's centre does, through the event system.
///
/// Once a button of `preference` has been tappable for `waitSeconds` of real time (so a window
/// has finished opening), it taps it. The first name in `preference` that is tappable wins.
/// While a button waits, the aiming bot rests.
class AutoplayButtons : public engine::Component {
public:
    std::vector<std::string> preference = {"Revive Button", "Next Button", "Retry Button",
                                           "Play Button"};
    float waitSeconds = 0.6f;

    void Update() override;

    /// Taps made so far, for tools and tests.
    int taps() const { return taps_; }

private:
    engine::Button* Choose() const;

    engine::WeakRef<engine::Button> seen_;
    float seenFor_ = 0;
    int taps_ = 0;
};

}  // namespace game
