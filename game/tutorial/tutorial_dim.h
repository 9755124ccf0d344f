#pragma once

#include "engine/math/vector2.h"
#include "engine/ui/graphic.h"
#include "game/tutorial/tutorial_target.h"

namespace game {

/// The dimmed frame of a tutorial: its colour over the whole rectangle but for a round hole
/// over what the tutorial shows, with a soft edge. The hole follows its target every frame;
/// it closes in from the edges when a target is given and opens out when it is taken away.
class TutorialDim : public engine::Graphic {
public:
    float feather = 36;  // canvas units of the hole's soft edge
    float margin = 18;   // canvas units left round the target
    float speed = 10;    // how fast the hole follows, per second of real time

    /// The hole goes over `target` from now on.
    void Focus(const TutorialTarget& target);
    /// No hole: the whole rectangle is dimmed.
    void ClearFocus();
    const TutorialTarget& target() const { return target_; }

    /// The hole as drawn, in own units (relative to the pivot); radius 0 is no hole.
    engine::Vector2 HoleCentre() const { return centre_; }
    float HoleRadius() const { return radius_; }

    void LateUpdate() override;
    void Populate(engine::UiPainter& painter, const engine::UiNode& node) const override;

private:
    TutorialTarget target_;
    engine::Vector2 centre_;
    float radius_ = 0;
    bool opening_ = false;  // a fresh focus closes in from outside the screen
};

}  // namespace game
