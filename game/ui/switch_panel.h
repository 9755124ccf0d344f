#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
}

namespace game {

/// The two pictures of a switch: its background and its icon.
struct SwitchButton {
    engine::WeakRef<engine::Image> Button;
    engine::WeakRef<engine::Image> Icon;
};

/// How a switch looks in one state.
struct SwitchLook {
    engine::Color ButtonColor;
    engine::Color IconColor;
    engine::Sprite IconSprite;
    /// The icon picture's own size in canvas units; the icon is resized to it. A zero size
    /// leaves the icon's size alone (the engine's sprites carry no size of their own).
    engine::Vector2 IconSize;
};

/// An on/off switch whose state persists under its own key (1 = on, anything else = off; a
/// key never written reads as on, so a fresh install shows every switch on). A switch that
/// stands for a muted flag kept elsewhere (the music and sound keys hold 1 for muted) reads and
/// writes that key instead, so one stored value decides both what is shown and what is heard.
class SwitchPanel : public engine::Component {
public:
    /// The preference key, set per panel in the scene.
    std::string saveKey;
    SwitchButton button;
    SwitchLook on;
    SwitchLook off;
    /// The new state after each Switch.
    engine::SceneEvent<bool> onTurnChange;
    /// The last state read or written.
    bool isActive = true;
    /// When set, the state lives here, inverted (1 = muted = off), and decides; `saveKey` is
    /// still written as a mirror.
    std::string mutedKey;

    /// Reads the stored state (and refreshes `isActive`).
    bool IsActive();
    /// Stores the state (and sets `isActive`).
    void SetIsActive(bool value);

    /// Shows the stored state.
    void OnEnable() override;
    /// Flips the stored state, shows it, then raises `onTurnChange`.
    void Switch();
    /// Shows the stored state again (after `mutedKey` was set on a live panel).
    void Refresh();

    /// Carries a state stored under an own key over to a muted key not yet written: an old
    /// "off" becomes 1 (muted), an old "on" 0. A muted key already written wins.
    static void MoveToMutedKey(const std::string& ownKey, const std::string& mutedKey);

private:
    void Apply(const SwitchLook& look);
};

}  // namespace game
