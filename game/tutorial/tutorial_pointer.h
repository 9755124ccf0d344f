#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "game/tutorial/tutorial_target.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class TutorialDots;

/// The tutorial's pointing hand. It follows its linked point (a ball, the end hole, the
/// goals) every frame and shows one of two gestures on it: a tap, or a drag from `dragFrom`
/// to the point and a release, with the aim's dots behind the finger. It animates on real
/// time, so it moves while play is held. With nothing to point at, the hand is hidden.
class TutorialPointer : public engine::Component {
public:
    enum class Gesture { Tap, Drag };

    /// The point the hand shows.
    TutorialTarget LinkPoint;
    /// Where a drag starts (the launcher).
    TutorialTarget dragFrom;
    Gesture gesture = Gesture::Tap;

    engine::WeakRef<engine::RectTransform> hand;  // pivot on the fingertip
    engine::WeakRef<engine::CanvasGroup> handGroup;
    engine::WeakRef<engine::Image> ripple;  // the ring a tap or a release leaves
    engine::WeakRef<TutorialDots> dots;     // a full-screen child: the drag's aim line

    float tapSeconds = 1.3f;   // one tap, there and back
    float dragSeconds = 2.6f;  // one drag, press to fade
    float reach = 70;          // canvas units the hand backs off between taps
    float lean = 22;           // degrees the hand leans away from the point

    /// Taps on `target` from now on.
    void Link(const TutorialTarget& target);
    /// Drags from `from` to `to` from now on.
    void Drag(const TutorialTarget& from, const TutorialTarget& to);
    /// Points at nothing: the hand hides.
    void Unlink();

    void OnEnable() override;
    /// The dots may live outside the pointer's object: they go with the hand.
    void OnDisable() override { Show(0); }
    void LateUpdate() override;

private:
    /// A target's centre in canvas units and its radius in canvas units.
    bool CanvasCircle(const TutorialTarget& t, engine::Vector2& centre, float& radius) const;
    void Show(float alpha);

    float time_ = 0;
};

}  // namespace game
