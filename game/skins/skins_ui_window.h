#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game::SkinsUI {

/// Base of the skins window. It shows its own object: Open activates it and the closing's
/// end deactivates it. The listener of the start events (an animation) runs the action it is
/// given when it ends; without one the action runs at once. While open the window holds play
/// under its object's name.
class Window : public engine::Component {
public:
    using Done = std::function<void()>;

    engine::SceneEvent<engine::RectTransform*, engine::CanvasGroup*, Done> onOpenStart;
    engine::SceneEvent<engine::RectTransform*, engine::CanvasGroup*, Done> onCloseStart;
    engine::SceneEvent<> onOpenEnd;
    engine::SceneEvent<> onCloseEnd;

    engine::WeakRef<engine::CanvasGroup> background;
    engine::WeakRef<engine::RectTransform> main;

    virtual void Open();
    virtual void Close();

    /// Between Open and Close.
    bool IsOpen() const { return isOpen_; }

    /// A window destroyed open gives its hold back.
    void OnDestroy() override;

private:
    bool isOpen_ = false;
};

}  // namespace game::SkinsUI
