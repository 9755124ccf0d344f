#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class UIText;
}  // namespace engine

namespace game {

/// The desktop's short message, drawn by the game: while enabled it presents every
/// engine::Toast. A message fades in, stays for the short duration and fades out, on real
/// time (windows stop game time); a new one replaces the one showing. It never takes taps.
class ToastView : public engine::Component {
public:
    engine::WeakRef<engine::UIText> text;
    engine::WeakRef<engine::CanvasGroup> group;
    float fadeTime = 0.2f;
    /// Canvas units taken at the foot of the screen now (the banner strip); the message sits
    /// that much above its place so nothing covers it. None: it stays put.
    std::function<float()> footRoom;

    /// Shows `message` now.
    void Present(const std::string& message);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::uint32_t presenterId_ = 0;
    float restY_ = 0;  // the place with nothing at the foot, taken at the first frame
    bool rested_ = false;
};

}  // namespace game
