#pragma once

#include "engine/core/notification.h"

namespace engine {

/// The application going to the background, coming back and quitting, as the platform reports
/// it (on the desktop: the window losing focus or being minimised, regaining it, closing).
/// Raised on the main loop; each change is raised once, however often the platform repeats it.
class ApplicationEvents {
public:
    static Notification<>& OnPause();
    static Notification<>& OnResume();
    static Notification<>& OnQuit();

    /// Raises OnPause unless already paused.
    static void Pause();
    /// Raises OnResume when paused.
    static void Resume();
    /// Raises OnQuit once per run.
    static void Quit();

    static bool IsPaused();
    /// Back to a running, not yet quit application, listeners kept (tests, a new run).
    static void ResetState();
};

}  // namespace engine
