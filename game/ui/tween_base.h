#pragma once

#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/ui/animation_parameters.h"

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine

namespace game {

class Window;

/// The standard UI animations, as targets for scene events: windows opening and closing,
/// the start screen going away, countdown numbers, button presses and small idle motions.
///
/// Everything here runs on real time. The windows stop game time while they open, and the
/// countdown and the press animations play inside stopped windows, so none of them may wait
/// for game time to move. The engine's tween manager needs no start-up of its own. A missing group
/// or rectangle skips its part of an animation; the end event that would have followed a missing
/// fade is raised at once, so nothing waits forever.
class TweenBase : public engine::Component {
public:
    /// The tunables of the start screen, countdown and button animations.
    AnimationParameters parameters;

    /// The start screen's fade ended.
    engine::SceneEvent<> onStartScreenHide;
    /// A countdown number's fade ended.
    engine::SceneEvent<> onStartCounted;
    /// The same for the second countdown.
    engine::SceneEvent<> onTwoFishCounted;

    /// Pops the window up: the group fades in over 0.5 s (its end raises the window's
    /// `onOpenEnd`) while `main` scales from 0 to 1 with out-cubic easing.
    void OpenWindow(engine::CanvasGroup* group, engine::RectTransform* main, Window* window);
    /// The reverse in 0.3 s; the fade's end raises the window's `onCloseEnd`.
    void CloseWindow(engine::CanvasGroup* group, engine::RectTransform* main, Window* window);
    /// Slides the window down into place: `main` starts 500 canvas units up and moves to
    /// anchored height 0 over 0.5 s while the group fades in (its end raises `onOpenEnd`).
    void OpenWindowWithShift(engine::CanvasGroup* group, engine::RectTransform* main,
                             Window* window);
    /// Fades out over 0.3 s (its end raises `onCloseEnd`) while `main` slides back up to
    /// anchored height 500 over 0.5 s.
    void CloseWindowWithShift(engine::CanvasGroup* group, engine::RectTransform* main,
                              Window* window);

    /// Fades the start screen to FadeValue and scales it to EndscaleValue, both over
    /// FadeTime; the fade's end raises `onStartScreenHide`.
    void StartScreenHide(engine::CanvasGroup* group, engine::RectTransform* rect);
    /// Animates one countdown number (opacity and scale from the start to the end values over
    /// CountTimeRepeat); the fade's end raises `onStartCounted`.
    void CountFade(engine::Graphic* image, engine::RectTransform* rect);
    /// The same, fading a whole group.
    void CountFade(engine::CanvasGroup* group, engine::RectTransform* rect);
    /// CountFade that raises `onTwoFishCounted` instead.
    void CountFadeTwoFish(engine::Graphic* image, engine::RectTransform* rect);
    void CountFadeTwoFish(engine::CanvasGroup* group, engine::RectTransform* rect);

    /// After 0.8 s, moves the rectangle's pivot to `target` (canvas units) over 1 s.
    void Move(engine::RectTransform* rect, engine::Vector2 target);
    /// After 0.8 s, fades the image in over 0.2 s.
    void Fade(engine::Graphic* image);
    /// Pops from scale 0.5 to 1 over 0.8 s with out-elastic easing.
    void Scale(engine::RectTransform* rect);
    /// Scales uniformly to `scale` over 0.8 s with out-elastic easing.
    void Scale(engine::RectTransform* rect, float scale);
    /// Spins for ever: turns to `rotation` degrees in 0.05 s, then by the same turn again each
    /// further 0.05 s.
    void Rotate(engine::RectTransform* rect, float rotation);
    /// Wobbles the height scale towards `target` every 0.1 s, for ever.
    void FishIdle(engine::RectTransform* rect, float target);
    /// Scales to PressedScaleValue over PressTime.
    void ButtonDown(engine::RectTransform* rect);
    /// Scales to UnpressedScaleValue over PressTime.
    void ButtonUp(engine::RectTransform* rect);

    /// (v, v, v).
    static engine::Vector3 GetVectorFromFloat(float v);

private:
    void OpenWith(engine::CanvasGroup* group, Window* window, float duration, bool opening);
    void CountFadeThen(engine::Graphic* image, engine::CanvasGroup* group,
                       engine::RectTransform* rect, engine::SceneEvent<>& done);
};

}  // namespace game
