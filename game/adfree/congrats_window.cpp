/*
 * Stores the shared references through Keep before Wire reads them, and turns the Continue click
 * into Close.
 */
#include "game/adfree/congrats_window.h"

#include "engine/ui/button.h"

namespace game {

void CongratsWindow::Construct(SoundConnector* soundConnector, TweenBase* tweenBase,
                               std::function<void()> next) {
    Keep(soundConnector, tweenBase);
    Wire(ContinueButton.Get(), [this, next = std::move(next)] { Close(next); });
}

}  // namespace game
