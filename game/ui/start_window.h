#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine
namespace quorvel::analytics {
class IAnalytics;
}

namespace game {

class ICurrentScreen;

/// The start screen. A fresh level scene waits here for Play; a restart skips it and goes
/// straight into play. Its class-wide flags tell the next load of the level scene how to
/// begin.
class StartWindow : public engine::Component {
public:
    /// The next level scene goes straight into play (set by a reload).
    static bool QuickLaunch;
    /// The level scene was loaded by a restart; true from that scene's start to the next.
    static bool WasRestart;

    /// The start screen's own group and rectangle, handed to its hide animation.
    engine::WeakRef<engine::CanvasGroup> startscreenGroup;
    engine::WeakRef<engine::RectTransform> startscreenRectTransform;

    /// Play was pressed: animate the start screen away with (group, rectangle).
    engine::SceneEvent<engine::CanvasGroup*, engine::RectTransform*> onStartClicked;
    /// The hide animation ended, just before the level starts.
    engine::SceneEvent<> onFadeComplete;
    /// The start screen became visible (every enable).
    engine::SceneEvent<> onStartAppear;
    /// The scene began by a restart: the start screen is skipped.
    engine::SceneEvent<> onRestart;
    /// The scene began normally: the start screen waits for Play.
    engine::SceneEvent<> onSimpleStart;

    /// What starting the level does. The scene adds its steps (hide the start screen, start
    /// play); the window adds the analytics step while it lives.
    engine::Notification<> startLevel;

    void Construct(std::shared_ptr<ICurrentScreen> currentScreen,
                   std::shared_ptr<quorvel::analytics::IAnalytics> analytics);
    void InjectFrom(engine::Container& c) override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    /// While the start screen fades after Play, play is held under this name (the back key
    /// waits for it too).
    static constexpr const char* kPlayFadeHold = "Play Fade";

    /// The Play button: starts the hide animation, once per screen however fast taps come.
    void Play();
    /// The hide animation's end: raises `onFadeComplete`, then starts the level.
    void onPlayCompleted();

    void OnDisable() override;

private:
    bool playPressed_ = false;
    void SendLevelStart();

    std::shared_ptr<ICurrentScreen> _currentScreen;
    std::shared_ptr<quorvel::analytics::IAnalytics> _analytics;
};

}  // namespace game
