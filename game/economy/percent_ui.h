#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Image;
class ParticleSystem;
class UIText;
}  // namespace engine

namespace game {

class IPercent;

/// The end screen's bar: the item being earned, filled by the experience and counted from
/// the old to the new percent on real time. Once every item is earned it shows full.
class PercentUI : public engine::Component {
public:
    static constexpr float kCountSeconds = 0.4f;  // per unit of the time coefficient

    /// Slot of the progression (IPercent).
    engine::WeakRef<engine::Component> tricks;
    engine::WeakRef<engine::ParticleSystem> particle;  // plays when the bar fills
    engine::WeakRef<engine::CanvasGroup> shine;        // lit when the bar fills
    engine::WeakRef<engine::UIText> percent;
    engine::WeakRef<engine::Image> background;
    engine::WeakRef<engine::Image> preview;         // the item, filled by the percent
    engine::Color locked = engine::Color::Black();  // the preview's tint while not full
    /// The count reached 100.
    engine::SceneEvent<> onReached100Percents;
    /// The percent shown.
    std::int32_t perc = 0;
    /// Kept for the end screen's timing; the count itself does not wait for it.
    float AnimationsDelay = 0;
    /// Where the next count goes.
    std::int32_t bufferPercent = 0;

    /// Shows the item being earned at `p` percent.
    void SetStartPercent(std::int32_t p);
    /// Sets where the next count goes.
    void SetPercent(std::int32_t p);
    /// Counts to the target over `timeCoefficent` × 0.4 s, then runs `end` (at once when all
    /// is earned).
    void Launch(std::function<void()> end, float timeCoefficent);
    void ExternalLaunch() { Launch(nullptr, 1); }
    /// Back to dark: no particles, no shine.
    void Reset();
    /// The full look.
    void SetFilled();

private:
    bool AllEarned() const;
    void ShowPerc();

    engine::TweenHandle count_;
};

}  // namespace game
