#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"

namespace engine {
class Image;
class UIText;
}  // namespace engine

namespace game {

class BoostsExtraParameters;
class TutorialSortingGroup;

/// The picture of the boost tutorial: the new ball drawn above the tutorial's frame, its
/// picture and icon, and its description. It opens a second of game time after the ball
/// appeared, so the ball has come out onto the field; a ball that is gone by then, or no
/// longer a boost, is not explained (its kind comes up again with the next such ball).
class BoostsTutorialVisual : public engine::Component {
public:
    engine::WeakRef<engine::Image> background;  // shows the ball's sprite
    engine::WeakRef<engine::Image> boostIcon;   // shows the ball's icon
    engine::WeakRef<engine::UIText> boostDescription;
    engine::SceneEvent<> onOpen;
    engine::SceneEvent<> onClose;
    float openDelay = 1;  // seconds of game time from Appear to onOpen

    /// Shows `ball` above the frame with the text of `key`; opens after `openDelay`. A second
    /// Appear before Hide moves the explanation to the newer ball.
    void Appear(BoostsExtraParameters* ball, const std::string& key);
    /// Gives the ball its own drawing order back and closes.
    void Hide();

    /// The ball explained, while it lives.
    BoostsExtraParameters* ball() const { return ball_.Get(); }
    /// Between onOpen and Hide.
    bool IsOpen() const { return open_; }
    /// Between Appear and onOpen.
    bool IsWaiting() const { return waiting_ != 0; }

    void OnDestroy() override;

private:
    engine::Routine OpenLater();
    void Ungroup();

    engine::WeakRef<BoostsExtraParameters> ball_;
    engine::WeakRef<TutorialSortingGroup> group_;
    engine::RoutineHandle waiting_ = 0;
    bool open_ = false;
};

}  // namespace game
