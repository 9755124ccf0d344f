/*
 * Plays the tweens of the UI: windows opening and closing, the start screen hiding, counters, and
 * small effects on single rectangles. The four window methods stop what is running, animate the
 * main rectangle and leave the group's fade to OpenWith, whose end raises the window's event. The
 * count methods share CountFadeThen and differ in what they fade and which event they raise. The
 * tweens run on real time, so they go on while game time is stopped. Targets may be null; where
 * the fade that carries an end event has no target, the event is raised at once.
 */
#include "game/ui/tween_base.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/window.h"

namespace game {

namespace {

constexpr float kOpenTime = 0.5f;
constexpr float kCloseTime = 0.3f;
// Where `anchoredPosition.y` stands when a shifted window is closed; an open one rests at 0.
constexpr float kShiftHeight = 500;

// A window animation restarted half-way must not let the old one's end event fire later
// (a close finishing after the window was opened again would hide it).
void StopWindowTweens(engine::CanvasGroup* group, engine::RectTransform* main) {
    if (group) engine::Tweens::KillTweensOf(*group);
    if (main) {
        // Shift tweens are made on the rectangle and scale tweens on its transform, so both have
        // to be cleared.
        engine::Tweens::KillTweensOf(*main);
        engine::Tweens::KillTweensOf(main->transform());
    }
}

void SetUniformScale(engine::RectTransform& rect, float v) {
    rect.transform().localScale = TweenBase::GetVectorFromFloat(v);
}

void SetAlpha(engine::Graphic& g, float a) {
    g.color.a = a;
}

}  // namespace

engine::Vector3 TweenBase::GetVectorFromFloat(float v) {
    return {v, v, v};
}

void TweenBase::OpenWith(engine::CanvasGroup* group, Window* window, float duration, bool opening) {
    // The fade can outlast the window, so its end goes through a weak reference and raises nothing
    // once the window is gone.
    engine::WeakRef<Window> target(window);
    auto finish = [target, opening] {
        if (Window* w = target.Get()) (opening ? w->onOpenEnd : w->onCloseEnd).Raise();
    };
    // With no group there is no fade to wait for: the event comes inside this call, before any
    // motion of the main rectangle has played.
    if (!group) {
        finish();
        return;
    }
    // Fades from the alpha the group has now. The open methods set it to 0 beforehand; the close
    // methods leave it, so a half-open window fades out from where it stood.
    engine::UiTweens::DoFade(*group, opening ? 1.0f : 0.0f, duration)
        .SetUpdate(true)
        .OnComplete(finish);
}

void TweenBase::OpenWindow(engine::CanvasGroup* group, engine::RectTransform* main,
                           Window* window) {
    // Has to come before the start pose is set, or a tween still running could overwrite it.
    StopWindowTweens(group, main);
    if (group) group->alpha = 0;
    if (main) {
        SetUniformScale(*main, 0);
        engine::Tweens::DoScale(main->transform(), 1.0f, kOpenTime)
            .SetEase(engine::Ease::OutCubic)
            .SetUpdate(true);
    }
    // Lasts as long as the scale above, so `onOpenEnd` comes when the window has reached full
    // size.
    OpenWith(group, window, kOpenTime, true);
}

void TweenBase::CloseWindow(engine::CanvasGroup* group, engine::RectTransform* main,
                            Window* window) {
    // Sets no start pose after stopping the tweens: a window closed while still opening shrinks
    // from its current scale without a jump.
    StopWindowTweens(group, main);
    if (main) {
        engine::Tweens::DoScale(main->transform(), 0.0f, kCloseTime)
            .SetEase(engine::Ease::OutCubic)
            .SetUpdate(true);
    }
    OpenWith(group, window, kCloseTime, false);
}

void TweenBase::OpenWindowWithShift(engine::CanvasGroup* group, engine::RectTransform* main,
                                    Window* window) {
    StopWindowTweens(group, main);
    if (group) group->alpha = 0;
    if (main) {
        // Starts where the shifted close leaves it, so open and close are mirror images.
        main->anchoredPosition.y = kShiftHeight;
        engine::UiTweens::DoAnchorPosY(*main, 0, kOpenTime)
            .SetEase(engine::Ease::OutCubic)
            .SetUpdate(true);
    }
    OpenWith(group, window, kOpenTime, true);
}

void TweenBase::CloseWindowWithShift(engine::CanvasGroup* group, engine::RectTransform* main,
                                     Window* window) {
    StopWindowTweens(group, main);
    if (main) {
        // The slide takes 0.5 s and the fade 0.3 s, so with a group `onCloseEnd` comes 0.2 s
        // before the slide would end.
        engine::UiTweens::DoAnchorPosY(*main, kShiftHeight, kOpenTime)
            .SetEase(engine::Ease::OutCubic)
            .SetUpdate(true);
    }
    OpenWith(group, window, kCloseTime, false);
}

// Scale and fade both last `FadeTime`, but the end event hangs on the fade alone; without a group
// it is raised at once, while the scale has yet to play.
void TweenBase::StartScreenHide(engine::CanvasGroup* group, engine::RectTransform* rect) {
    const StartscreenAnim& p = parameters.StartscreenParams();
    if (rect) {
        engine::Tweens::DoScale(rect->transform(), p.EndscaleValue, p.FadeTime).SetUpdate(true);
    }
    if (!group) {
        onStartScreenHide.Raise();
        return;
    }
    // The callback captures `this`, so the fade is linked to this component and ends with it.
    engine::UiTweens::DoFade(*group, p.FadeValue, p.FadeTime)
        .SetUpdate(true)
        .SetLink(*this)
        .OnComplete([this] { onStartScreenHide.Raise(); });
}

// Sets the start scale and alpha, tweens both over `CountTimeRepeat` and raises `done` when the
// fade ends. If both an image and a group are given, the image is the one faded. `done` is kept by
// reference after this call returns, so it must be a member of this component, not a local event.
void TweenBase::CountFadeThen(engine::Graphic* image, engine::CanvasGroup* group,
                              engine::RectTransform* rect, engine::SceneEvent<>& done) {
    const TimeCounterAnim& p = parameters.TimeCounterParams();
    if (rect) {
        // Set on each call, because the count before it left the rectangle at its end scale.
        SetUniformScale(*rect, p.StartScaleValue);
        engine::Tweens::DoScale(rect->transform(), p.EndScaleValue, p.CountTimeRepeat)
            .SetUpdate(true);
    }
    // Filled by one of the two branches below, so that the shared settings and the end event are
    // attached in one place.
    engine::Tween fade;
    if (image) {
        SetAlpha(*image, p.StartFadeValue);
        fade = engine::UiTweens::DoFade(*image, p.EndFadeValue, p.CountTimeRepeat);
    } else if (group) {
        group->alpha = p.StartFadeValue;
        fade = engine::UiTweens::DoFade(*group, p.EndFadeValue, p.CountTimeRepeat);
    } else {
        // Nothing to fade, so the count is reported at once, even if a scale was just started.
        done.Raise();
        return;
    }
    // The link ends the fade together with this component, which owns `done`, so the reference is
    // not used after the event is gone.
    fade.SetUpdate(true).SetLink(*this).OnComplete([&done] { done.Raise(); });
}

void TweenBase::CountFade(engine::Graphic* image, engine::RectTransform* rect) {
    CountFadeThen(image, nullptr, rect, onStartCounted);
}

void TweenBase::CountFade(engine::CanvasGroup* group, engine::RectTransform* rect) {
    CountFadeThen(nullptr, group, rect, onStartCounted);
}

void TweenBase::CountFadeTwoFish(engine::Graphic* image, engine::RectTransform* rect) {
    CountFadeThen(image, nullptr, rect, onTwoFishCounted);
}

void TweenBase::CountFadeTwoFish(engine::CanvasGroup* group, engine::RectTransform* rect) {
    CountFadeThen(nullptr, group, rect, onTwoFishCounted);
}

void TweenBase::Move(engine::RectTransform* rect, engine::Vector2 target) {
    if (!rect) return;
    engine::WeakRef<engine::RectTransform> r(rect);
    // Moves in canvas coordinates, through a getter and a setter, instead of the anchored
    // position. A tween built this way names no object itself; SetTarget ties it to the rectangle,
    // so KillTweensOf can find it.
    engine::Tweens::To([r] { return r->CanvasPosition(); },
                       [r](engine::Vector2 p) { r->SetCanvasPosition(p); }, target, 1.0f)
        .SetTarget(*rect)
        .SetDelay(0.8f)
        .SetUpdate(true);
}

void TweenBase::Fade(engine::Graphic* image) {
    if (!image) return;
    // Shares Move's 0.8 s delay: a picture given to both starts to appear as it sets off, is
    // opaque at 1.0 s and arrives at 1.8 s.
    engine::UiTweens::DoFade(*image, 1.0f, 0.2f).SetDelay(0.8f).SetUpdate(true);
}

void TweenBase::Scale(engine::RectTransform* rect) {
    if (!rect) return;
    // Starts from half size whatever the scale was; the overload below starts from the current
    // one.
    SetUniformScale(*rect, 0.5f);
    Scale(rect, 1.0f);
}

void TweenBase::Scale(engine::RectTransform* rect, float scale) {
    if (!rect) return;
    // The elastic ease swings past `scale` before it settles there.
    engine::Tweens::DoScale(rect->transform(), scale, 0.8f)
        .SetEase(engine::Ease::OutElastic)
        .SetUpdate(true);
}

void TweenBase::Rotate(engine::RectTransform* rect, float rotation) {
    if (!rect) return;
    // Each round adds to the angle reached by the last: a `rotation` of 10 every 0.05 s turns by
    // 200 a second. The count of -1 repeats without end, so stopping it is up to the caller.
    engine::Tweens::DoRotate(rect->transform(), rotation, 0.05f)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetUpdate(true);
}

void TweenBase::FishIdle(engine::RectTransform* rect, float target) {
    if (!rect) return;
    // Restart jumps back to the first height at each round, so the stretch repeats every 0.1 s,
    // also without end.
    engine::Tweens::DoScaleY(rect->transform(), target, 0.1f)
        .SetEase(engine::Ease::OutElastic)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetUpdate(true);
}

// Leaves the button at its pressed scale, so each call needs a ButtonUp to follow.
void TweenBase::ButtonDown(engine::RectTransform* rect) {
    if (!rect) return;
    const ButtonPressAnim& p = parameters.ButtonPressParams();
    engine::Tweens::DoScale(rect->transform(), p.PressedScaleValue, p.PressTime).SetUpdate(true);
}

void TweenBase::ButtonUp(engine::RectTransform* rect) {
    if (!rect) return;
    const ButtonPressAnim& p = parameters.ButtonPressParams();
    engine::Tweens::DoScale(rect->transform(), p.UnpressedScaleValue, p.PressTime).SetUpdate(true);
}

}  // namespace game
