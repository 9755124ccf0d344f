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
///
/// Looking for buttons walks every canvas, so it looks only when a screen or window may have
/// changed: in the frame play starts or stops running, every `heldRescanSeconds` while play is
/// held (every window and screen that asks for a tap holds it) and nothing waits yet, once
/// more when a button's wait is over, and once every `rescanSeconds` of real time in case a
/// screen came up without holding play.
class AutoplayButtons : public engine::Component {
public:
    // The item offer covers the end window's Next: take the item first, as a player would.
    // A first install asks for consent before anything else.
    // The rate window covers the end window's Next; a bonus level's pot is taken as it is.
    std::vector<std::string> preference = {
        "Accept Button",        "Tutorial Button",     "Got It Button",     "Revive Button",
        "Get Item Free Button", "Get Item Ads Button", "Rate Close Button", "Bonus Take Button",
        "Next Button",          "Retry Button",        "Play Button"};
    float waitSeconds = 0.6f;
    float rescanSeconds = 1.0f;
    float heldRescanSeconds = 0.1f;

    void Update() override;

    /// Taps made so far, for tools and tests.
    int taps() const { return taps_; }
    /// Times it looked for buttons, for tools and tests.
    int scans() const { return scans_; }

private:
    engine::Button* Choose();
    bool MayHaveChanged();

    engine::WeakRef<engine::Button> seen_;
    float seenFor_ = 0;
    int taps_ = 0;
    int scans_ = 0;
    bool looked_ = false;  // it has looked at least once
    bool wasHeld_ = false;
    float sinceScan_ = 0;
};

}  // namespace game
