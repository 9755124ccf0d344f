#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace game {

/// How the start screen goes away when play begins.
struct StartscreenAnim {
    float FadeValue = 0;         ///< opacity the start screen fades to
    float FadeTime = 0.4f;       ///< seconds of the fade and the scale
    float EndscaleValue = 1.2f;  ///< uniform scale the start screen grows to
};

/// One number of the countdown before play.
struct TimeCounterAnim {
    float CountTimeRepeat = 0.8f;  ///< seconds each number is animated
    float StartFadeValue = 1;      ///< opacity a number appears with
    float EndFadeValue = 0;        ///< opacity it fades to
    float StartScaleValue = 1.6f;  ///< uniform scale it appears with
    float EndScaleValue = 0.8f;    ///< uniform scale it shrinks to
};

/// A button pressed and released.
struct ButtonPressAnim {
    float PressedScaleValue = 0.9f;  ///< uniform scale while held
    float UnpressedScaleValue = 1;   ///< uniform scale when let go
    float PressTime = 0.08f;         ///< seconds of each change
};

/// The tunables of the standard UI animations, read from assets/animation_parameters.json:
///
///     {"startscreenAnim": {"FadeValue": 0, "FadeTime": 0.4, "EndscaleValue": 1.2},
///      "timeCounterAnim": {"CountTimeRepeat": 0.8, "StartFadeValue": 1, "EndFadeValue": 0,
///                          "StartScaleValue": 1.6, "EndScaleValue": 0.8},
///      "buttonPressAnim": {"PressedScaleValue": 0.9, "UnpressedScaleValue": 1,
///                          "PressTime": 0.08}}
///
/// Every field of a group that is present is required, so a typo is an error rather than a
/// silent default; a group left out keeps its defaults, and so does everything when the file
/// is absent. Times may not be negative and opacities stay within 0..1.
class AnimationParameters {
public:
    static constexpr const char* kFile = "animation_parameters.json";

    StartscreenAnim startscreenAnim;
    TimeCounterAnim timeCounterAnim;
    ButtonPressAnim buttonPressAnim;

    const StartscreenAnim& StartscreenParams() const { return startscreenAnim; }
    const TimeCounterAnim& TimeCounterParams() const { return timeCounterAnim; }
    const ButtonPressAnim& ButtonPressParams() const { return buttonPressAnim; }

    /// Reads assets/animation_parameters.json, or gives the defaults when there is none.
    /// Throws engine::AssetError naming the file and the field.
    static AnimationParameters Read();
    /// Reads parsed JSON; `file` is the name errors give.
    static AnimationParameters Parse(const std::string& file, const nlohmann::json& json);
};

}  // namespace game
