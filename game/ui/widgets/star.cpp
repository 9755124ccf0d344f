/*
 * Applies a look to one star: colour and shown child are set here, while the size is left to the
 * listeners of startScaleAnimation.
 */
#include "game/ui/widgets/star.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/ui/widgets/store_page.h"

namespace game {

void Star::OnEnable() {
    if (engine::Image* button = buttonElements.Button.Get())
        button->transform().localScale = engine::Vector3::One();
}

void Star::ApplyState(const State& state) {
    engine::Image* button = buttonElements.Button.Get();
    if (button) button->color = state.Color;
    engine::GameObject* shown = state.ActiveObject.Get();
    for (engine::GameObject* child : {buttonElements.Icon.Get(), buttonElements.Digit.Get()}) {
        // Comparing with the look's object shows that child and hides the other; a look with no
        // object hides both.
        if (child) child->SetActive(child == shown);
    }
    if (button) startScaleAnimation.Raise(&button->transform(), state.Scale);
}

void Star::OpenGamePage() {
    StorePage::Open(packageIdentifier.empty() ? StorePage::kPackageIdentifier : packageIdentifier);
}

}  // namespace game
