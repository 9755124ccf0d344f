/*
 * Animates a hand that taps a target or drags from one target to another, in a loop of unscaled
 * time. Link, Drag and Unlink only set the targets, the gesture and the clock; LateUpdate does the
 * rest every frame. It finds the target's circle on the canvas, picks position, scale and opacity
 * from the share of the loop that has passed, and drives the ripple and the dots from the same
 * share. Without a circle for LinkPoint everything is hidden and the clock stands still.
 */
#include "game/tutorial/tutorial_pointer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/tutorial/tutorial_dots.h"

namespace game {

namespace {

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Flat at both ends: 0.25 gives about 0.16 and 0.5 gives 0.5. The clamp lets callers pass
    // times before or after a ramp and get its end value.
    return t * t * (3 - 2 * t);
}

// 0 outside [a, b], rising to 1 in its middle and back: a press.
float Bump(float t, float a, float b) {
    if (t <= a || t >= b) return 0;
    return std::sin((t - a) / (b - a) * 3.14159265f);
}

}  // namespace

void TutorialPointer::Link(const TutorialTarget& target) {
    LinkPoint = target;
    dragFrom = {};
    gesture = Gesture::Tap;
    time_ = 0;
}

void TutorialPointer::Drag(const TutorialTarget& from, const TutorialTarget& to) {
    LinkPoint = to;
    dragFrom = from;
    gesture = Gesture::Drag;
    time_ = 0;
}

void TutorialPointer::Unlink() {
    LinkPoint = {};
    dragFrom = {};
}

void TutorialPointer::OnEnable() {
    time_ = 0;
    // Hidden until LateUpdate has placed the hand, so it does not flash at its old position.
    Show(0);
}

// Gives the target's circle in canvas units; on false, `centre` and `radius` are left untouched.
bool TutorialPointer::CanvasCircle(const TutorialTarget& t, engine::Vector2& centre,
                                   float& radius) const {
    engine::RectTransform* h = hand.Get();
    engine::Canvas* canvas = h ? h->canvas() : nullptr;
    engine::Vector2 screen;
    float screenRadius = 0;
    if (!canvas || !t.ScreenCircle(gameObject().world(), screen, screenRadius)) return false;
    float scale = canvas->ScaleFactor();
    centre = canvas->ScreenToCanvas(screen);
    radius = scale > 0 ? screenRadius / scale : screenRadius;
    return true;
}

void TutorialPointer::Show(float alpha) {
    if (engine::CanvasGroup* g = handGroup.Get()) g->alpha = alpha;
    // Only hiding reaches the ripple and dots here; while the hand is visible, LateUpdate sets
    // their opacity itself.
    if (alpha <= 0) {
        if (engine::Image* r = ripple.Get()) r->color.a = 0;
        if (TutorialDots* d = dots.Get()) d->color.a = 0;
    }
}

void TutorialPointer::LateUpdate() {
    engine::RectTransform* h = hand.Get();
    engine::Vector2 to;
    float radius = 0;
    if (!h || !CanvasCircle(LinkPoint, to, radius)) {
        Show(0);
        return;
    }
    time_ += engine::Time::unscaledDeltaTime();
    engine::Canvas* canvas = h->canvas();
    // The hand leans away from the nearer side edge, so it stays on the screen.
    bool rightSide = canvas && to.x > canvas->Size().x * 0.7f;
    float turn = rightSide ? -lean : lean;
    float rad = turn * 3.14159265f / 180.0f;
    engine::Vector2 away{std::sin(rad), -std::cos(rad)};  // from the fingertip to the wrist
    h->transform().localRotation = turn;
    // The tip stops short of the centre, 45 units for a radius of 100, so the hand leaves the
    // middle of the target uncovered.
    engine::Vector2 tip = to + away * (radius * 0.45f);

    engine::Image* ring = ripple.Get();
    TutorialDots* line = dots.Get();
    float scale = 1;
    float alpha = 1;
    float rippleAt = -1;  // 0..1 through the ripple, or none
    engine::Vector2 at = tip;
    engine::Vector2 from;
    float fromRadius = 0;
    // A drag whose start has no circle is shown as a tap on LinkPoint.
    if (gesture == Gesture::Drag && CanvasCircle(dragFrom, from, fromRadius)) {
        float p = std::fmod(time_, dragSeconds) / dragSeconds;
        engine::Vector2 start = from + engine::Vector2{0, fromRadius * 1.4f};
        // The loop's share p orders the drag: press until 0.12, travel until 0.62, rest, let go at
        // 0.74, and fade out from 0.86 to 0.98. At p = 0.37 the hand is halfway.
        at = engine::Vector2::Lerp(start, tip, Smooth((p - 0.12f) / 0.5f));
        scale = 1 - 0.1f * Smooth(p / 0.12f) + 0.1f * Smooth((p - 0.74f) / 0.08f);
        alpha = Smooth(p / 0.08f) * (1 - Smooth((p - 0.86f) / 0.12f));
        if (p > 0.74f) rippleAt = (p - 0.74f) / 0.26f;
        if (line) {
            engine::Vector2 a, b;
            engine::RectTransform* lineRect = line->rectTransform();
            if (lineRect && canvas) {
                // Both ends must convert to the line's own units before either is changed.
                if (lineRect->ScreenToLocalPoint(canvas->CanvasToScreen(from), a) &&
                    lineRect->ScreenToLocalPoint(canvas->CanvasToScreen(at), b)) {
                    line->from = a;
                    line->to = b;
                }
            }
            line->phase = time_ * 1.5f;
            line->color.a = alpha * 0.85f * (p < 0.74f ? 1.0f : 1 - Smooth((p - 0.74f) / 0.1f));
        }
    } else {
        float p = std::fmod(time_, tapSeconds) / tapSeconds;
        // In, a press, and back out.
        float out = p < 0.4f ? 1 - Smooth(p / 0.4f) : Smooth((p - 0.55f) / 0.45f);
        at = tip + away * (reach * out);
        scale = 1 - 0.1f * Bump(p, 0.38f, 0.58f);
        // Based on the whole time, not on p, so the fade-in happens once and not in every loop.
        alpha = std::min(1.0f, time_ / 0.25f);
        if (p > 0.45f) rippleAt = (p - 0.45f) / 0.55f;
        if (line) line->color.a = 0;
    }
    h->SetCanvasPosition(at);
    h->transform().localScale = {scale, scale, 1};
    Show(alpha);
    if (ring) {
        engine::RectTransform* r = ring->rectTransform();
        if (rippleAt >= 0 && r) {
            // The ring grows from 0.8 to 1.5 times the target's diameter, 160 to 300 for a radius
            // of 100, while it fades out.
            float size = radius * 2 * (0.8f + 0.7f * rippleAt);
            r->sizeDelta = {size, size};
            r->SetCanvasPosition(to);
            ring->color.a = 0.8f * (1 - rippleAt) * alpha;
        } else {
            ring->color.a = 0;
        }
    }
}

}  // namespace game
