/*
 * Fades the component's own image to one of its colours; the public methods differ only in the
 * colour and delay passed to To, which does nothing without an image.
 */
#include "game/economy/coloring.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void Coloring::To(engine::Color color, float delay) {
    engine::Image* image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    // The latest state wins over a change still running.
    engine::Tweens::KillTweensOf(*image);
    engine::UiTweens::DoColor(*image, color, duration).SetDelay(delay).SetUpdate(true);
}

void Coloring::Enable() {
    To(active, 0);
}

void Coloring::Disable() {
    To(disabled, 0);
}

void Coloring::Ads() {
    To(ads, 0);
}

void Coloring::EnableDelayed() {
    // With `duration` at 0.2 the change ends after 0.4 seconds.
    To(active, duration);
}

}  // namespace game
