#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace engine {
class Button;
}

namespace game {

/// The bot's other hand: it taps the windows' buttons (Play, revive, next level) through
/// engine::Input, at the button's centre, as a player would.
///
/// Once a button of `preference` has been tappable for `waitSeconds` of real time (so a window
/// has finished opening), it presses it on one frame and lets go on the next. The first name in
/// `preference` that is tappable wins.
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
    bool releasing_ = false;
    engine::Vector2 at_;
    int taps_ = 0;
};

}  // namespace game
