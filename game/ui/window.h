#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

/// Base of modal windows. An open window holds play under its object's name (PlayHolds):
/// game time stops when it opens and comes back when it closes, unless something else still
/// holds play. The window never hides or shows its own object: the scene hangs that on the
/// end events, and an animation listener on the start events finishes the transition.
class Window : public engine::Component {
public:
    /// Raised by Open with (background, main, this) when the scene animates the opening.
    engine::SceneEvent<engine::CanvasGroup*, engine::RectTransform*, Window*> onOpenStart;
    /// The window is fully open.
    engine::SceneEvent<> onOpenEnd;
    /// Raised by Close with (background, main, this) when the scene animates the closing.
    engine::SceneEvent<engine::CanvasGroup*, engine::RectTransform*, Window*> onCloseStart;
    /// The window is fully closed.
    engine::SceneEvent<> onCloseEnd;

    /// The end of opening, for listeners in code.
    engine::SceneEvent<>& onOpened() { return onOpenEnd; }
    /// The end of closing, for listeners in code.
    engine::SceneEvent<>& onClosed() { return onCloseEnd; }

    /// The dimming layer whose opacity the animations drive.
    engine::WeakRef<engine::CanvasGroup> background;
    /// The window's panel, scaled or moved by the animations.
    engine::WeakRef<engine::RectTransform> main;

    /// Holds play; hands the opening to the animation listeners, or ends it at once.
    virtual void Open();
    /// Gives its hold back; hands the closing to the animation listeners, or ends it at once.
    /// From here on the dimming layer lets taps through: the first tap after Continue plays.
    virtual void Close();

    /// Between Open and Close.
    bool IsOpen() const { return isOpen_; }
    /// The name of this window's hold: its object's name.
    const std::string& HoldName() const;

    /// Runs the creation hook.
    void Awake() override;
    /// Runs the destruction hook; a window destroyed open gives its hold back.
    void OnDestroy() override;

protected:
    /// For derived windows: runs once when the window object comes alive.
    virtual void OnCreate() {}
    /// For derived windows: runs once when the window object is destroyed.
    virtual void OnDestroyWindow() {}

private:
    bool isOpen_ = false;
};

}  // namespace game
