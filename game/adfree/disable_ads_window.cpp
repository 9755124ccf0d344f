/*
 * Fills the offer window on top of AdFreeWindow: Construct hands the scene objects to the base and
 * wires both buttons, and SetCounter redraws the progress. The window stores no count of its own,
 * so its caller passes the new numbers after a change.
 */
#include "game/adfree/disable_ads_window.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/localization/localizator.h"

namespace game {

void DisableAdsWindow::Construct(SoundConnector* soundConnector, TweenBase* tweenBase,
                                 std::function<void()> yes, std::function<void()> no) {
    Keep(soundConnector, tweenBase);
    Wire(YesButton.Get(), std::move(yes));
    Wire(NoButton.Get(), std::move(no));
}

void DisableAdsWindow::Open(std::function<void()> onEnd) {
    engine::Log::Info("DisableAdsWindow Open");
    AdFreeWindow::Open(std::move(onEnd));
}

void DisableAdsWindow::SetCounter(std::int32_t counter, std::int32_t maxAdsCounter) {
    if (engine::UIText* text = CounterText.Get()) {
        text->text = Localizator::GetTextValue(kWatchKey) + " " + std::to_string(counter) + "/" +
                     std::to_string(maxAdsCounter);
    }
    if (engine::Button* yes = YesButton.Get()) yes->interactable = counter != maxAdsCounter;
    // The loop goes by the marks present, not by maxAdsCounter. With counter 1 and two marks, mark
    // 0 gets markOn and mark 1 markOff.
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (engine::Image* mark = marks[i].Get()) {
            mark->color = static_cast<std::int32_t>(i) < counter ? markOn : markOff;
        }
    }
}

}  // namespace game
