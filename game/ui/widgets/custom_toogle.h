#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "game/ui/widgets/i_check_on_start.h"

namespace game {

/// An on/off toggle whose state lives in the preferences store under `prefKey`; on until
/// switched off. Every write raises the event of the new state, so what the toggle drives
/// (a sound, a vibration) follows it.
class CustomToogle : public engine::Component, public ICheckOnStart {
public:
    /// The key in the preferences store, set per toggle in the scene.
    std::string prefKey;
    engine::SceneEvent<> OnEnableEvent;
    engine::SceneEvent<> OnDisableEvent;

    /// The stored state: the integer under `prefKey` is 1 (1 while absent).
    bool IsEnabled() const;
    /// Stores `value`, then raises OnEnableEvent or OnDisableEvent.
    void SetIsEnabled(bool value);
    /// Turns the toggle over.
    void Click();
    /// Writes the stored state again, raising its event.
    void Check() override;
};

}  // namespace game
