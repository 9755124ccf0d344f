#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "game/boosts/boosts_extra_parameters.h"

namespace game {

/// Which boost serves a kind, with its values.
struct BoostEntry {
    std::int32_t Index = 0;    ///< the boost kind: -2, 0, -1 or 1
    std::string Boost;         ///< "Slowdown", "Stop", "Rollback" or "Union"
    float targetSpeed = 1;     ///< the chain's speed coefficient while it holds (not for Union)
    float actionTime = 0;      ///< seconds it holds; the duration the ball shows
    float switchDuration = 0;  ///< seconds of each transition
};

/// The looks of the boost timer rising from a used boost ball.
struct BoostTimerSettings {
    float moveDistance = 1.2f;  ///< world units it rises over the boost's duration
    float targetScale = 0.6f;   ///< the scale it grows to in its first 0.3 s
    /// The fade's easing: the fraction of the fade done against the fraction of the time.
    engine::AnimationCurve fadeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
};

/// The arrow a used roll-back ball sends backwards.
struct RollbackArrowSettings {
    float duration = 0.9f;  ///< seconds it slides and fades
    float offset = 0.4f;    ///< world units above the ball it starts
    float far = 1.6f;       ///< world units it slides backwards
};

/// The boosts of a level scene (assets/boosts.json): which boost serves each kind with its
/// values, the kinds' icons, the blink colours of a boost ball and the time-scale curve.
struct BoostsConfig {
    std::vector<BoostEntry> boosts;
    std::vector<BoostsExtraParameters::BoostVisual> boostVisuals;
    /// The tint of each icon, in the order of boostVisuals (white unless given).
    std::vector<engine::Color> iconColors;
    std::vector<engine::Color> blinkColors;
    engine::AnimationCurve timeScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    BoostTimerSettings timer;
    RollbackArrowSettings rollbackArrow;

    static constexpr const char* File = "boosts.json";

    /// Reads and checks the file through engine::Assets. Throws engine::AssetError naming the
    /// file and the field: a missing, unknown or wrong-typed field, a kind other than -2, 0,
    /// -1 and 1 or one given twice, a negative action time, a slow-down outside 0 to 1, a stop
    /// that moves, a roll-back that does not go back, or a kind with an icon but no boost.
    static BoostsConfig Load(const std::string& file = File);
    /// The checks of Load on a parsed file; `file` is the name errors give.
    static BoostsConfig Parse(const std::string& file, const nlohmann::json& json);
    /// The process's boosts, loaded on first use; a failed load is tried again next time.
    static const BoostsConfig& Shared();

    /// The entry serving `kind`, or none.
    const BoostEntry* Find(std::int32_t kind) const;
};

}  // namespace game
