#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The standard easing shapes, by the names data files use ("OutCubic"). Each maps the played
/// fraction of a tween (0..1) to the fraction of the way from start to end value; every shape
/// gives exactly 0 at 0 and 1 at 1. Back and Elastic overshoot in between.
/// Tweens that set no ease use TweenManager::defaultEase, which is OutQuad.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased fraction for `t`; `t` is clamped to 0..1 first.
float EvaluateEase(Ease ease, float t);

/// The ease named `name` ("OutCubic", case ignored), or nothing for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

/// The ease's name as ParseEase reads it ("OutCubic").
std::string_view EaseName(Ease ease);

}  // namespace engine
