#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "game/ui/window.h"

namespace engine {
class Button;
}

namespace game {

class Star;

/// The window asking for a rating. The player taps a star (the stars up to it light), then
/// Rate: a high rating opens the game's store page, a lower one is thanked for and kept in the
/// game. Either way the window closes.
class RateWindow : public Window {
public:
    /// The stars, lowest first.
    std::vector<engine::WeakRef<Star>> stars;
    /// Tappable once a star is chosen.
    engine::WeakRef<engine::Button> rateButton;
    /// The lowest rating sent to the store.
    std::int32_t storeRating = 4;
    /// The package whose store page opens; the game's own when empty.
    std::string packageIdentifier;
    /// The rating given (1 to the star count), raised by Rate.
    engine::SceneEvent<std::int32_t> onRated;
    /// A rating below `storeRating` was given.
    engine::SceneEvent<> onLowRating;

    /// Opens with no star chosen.
    void Open() override;
    /// Chooses the rating `count` (clamped to the stars): stars up to it light, the rest dim.
    void Choose(std::int32_t count);
    /// Sends the chosen rating (nothing without one) and closes.
    void Rate();
    /// Opens the game's store page.
    void OpenGamePage();

    /// The chosen rating; 0 while none.
    std::int32_t Chosen() const { return chosen_; }

private:
    std::int32_t chosen_ = 0;
};

}  // namespace game
