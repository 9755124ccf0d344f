#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "game/adfree/ad_free_window.h"

namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

namespace game {

/// The offer: watch two rewarded advertisements for a day without any. Shows the progress
/// ("Watched 1/2") with a button to watch the next one and one to decline.
class DisableAdsWindow : public AdFreeWindow {
public:
    /// The localised word before the progress.
    static constexpr const char* kWatchKey = "DisableAdsWindow.Watch";

    engine::WeakRef<engine::UIText> CounterText;
    engine::WeakRef<engine::Button> YesButton;
    engine::WeakRef<engine::Button> NoButton;
    /// One mark per advertisement, lit once it has been watched; may be empty.
    std::vector<engine::WeakRef<engine::Image>> marks;
    engine::Color markOn = engine::Color::White();
    engine::Color markOff = engine::Color(1, 1, 1, 0.2f);

    /// A click on Yes runs `yes`, on No runs `no`; each then plays the click sound.
    void Construct(SoundConnector* soundConnector, TweenBase* tweenBase, std::function<void()> yes,
                   std::function<void()> no);
    using AdFreeWindow::Open;
    /// Logs "DisableAdsWindow Open", then opens.
    void Open(std::function<void()> onEnd) override;
    /// "{0} {1}/{2}" from the watch word, counter and max; Yes takes taps only while
    /// counter ≠ max.
    void SetCounter(std::int32_t counter, std::int32_t maxAdsCounter);
};

}  // namespace game
