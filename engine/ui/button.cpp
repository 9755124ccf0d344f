/*
 * Turns pointer events and interactability into a button's look and its click. The pointer
 * handlers just record flags; Update derives the state from them each frame, and ApplyState shows
 * it as a fading tint or a swapped sprite. Enabling applies the state at once, and disabling
 * restores the normal look and clears the flags. Clicks skip this path and check interactability
 * themselves.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {

// Walks from the button up through its parents; one active canvas group that is not interactable
// is enough to disable it.
bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().Components()) {
            // The kind bit is what makes the static_cast below valid.
            if (!(c->kinds() & kind::kCanvasGroup)) continue;
            auto* g = static_cast<const CanvasGroup*>(c.get());
            if (!g->enabled() || g->IsDestroying()) continue;
            if (!g->interactable) return false;
            // Recorded rather than acted on, because another group on the same object may still
            // forbid interaction.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

// The order is the priority: a held button that loses interactability shows Disabled, and a press
// hides the highlight.
Button::State Button::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (IsPressed()) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Button::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
}

void Button::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
}

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// Tracked even while the button is disabled, so the highlight appears without a new enter event
// once it becomes interactable.
void Button::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}

void Button::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Button::OnEnable() {
    ApplyState(true);
}

void Button::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    // Back to the plain look at once, so a hidden button does not reappear pressed.
    if (Graphic* g = targetGraphic.Get()) {
        if (transition == Transition::ColorTint) g->SetTransitionTint(colors.normalColor);
        // normalSprite_ is saved on leaving Normal, so in Normal the image already holds its own
        // sprite and must not be overwritten.
        if (transition == Transition::SpriteSwap && shown_ != State::Normal) {
            if (auto* image = dynamic_cast<Image*>(g)) image->sprite = normalSprite_;
        }
    }
    tint_ = fadeFrom_ = fadeTo_ = colors.normalColor;
    shown_ = State::Normal;
}

void Button::Update() {
    ApplyState(false);
}

void Button::ApplyState(bool instant) {
    State state = CurrentState();
    Graphic* g = targetGraphic.Get();
    if (transition == Transition::ColorTint) {
        Color want = colors.normalColor;
        if (state == State::Highlighted) want = colors.highlightedColor;
        if (state == State::Pressed) want = colors.pressedColor;
        if (state == State::Disabled) want = colors.disabledColor;
        // A zero duration also lands here, which keeps it out of the division below.
        if (instant || colors.fadeDuration <= 0) {
            tint_ = fadeFrom_ = fadeTo_ = want;
            fadeElapsed_ = colors.fadeDuration;
        } else {
            // A new colour fades from the tint now on screen, so reversing halfway does not jump;
            // it still takes the full fadeDuration.
            if (!(want == fadeTo_)) {
                fadeFrom_ = tint_;
                fadeTo_ = want;
                fadeElapsed_ = 0;
            }
            // Real time: buttons of a pause window fade while the game is stopped.
            fadeElapsed_ += gameObject().world().time().unscaledDeltaTime;
            // Elapsed time keeps growing after the fade: 0.13 / 0.1 gives 1.3, clamped to 1, so
            // the tint stays at fadeTo_.
            float t = std::clamp(fadeElapsed_ / colors.fadeDuration, 0.0f, 1.0f);
            tint_ = Color::Lerp(fadeFrom_, fadeTo_, t);
        }
        if (g) g->SetTransitionTint(tint_);
    } else if (transition == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(g);
        if (image && state != shown_) {
            // Saved just when leaving Normal; going from Highlighted to Pressed would otherwise
            // store the highlighted sprite as the normal one.
            if (shown_ == State::Normal) normalSprite_ = image->sprite;
            // Serves both the return to Normal and states that have no sprite of their own.
            const Sprite* pick = &normalSprite_;
            if (state == State::Highlighted && highlightedSprite) pick = &highlightedSprite;
            if (state == State::Pressed && pressedSprite) pick = &pressedSprite;
            if (state == State::Disabled && disabledSprite) pick = &disabledSprite;
            image->sprite = *pick;
        }
    }
    // Comes last because the sprite swap compares with the previously shown state.
    shown_ = state;
}

}  // namespace engine
