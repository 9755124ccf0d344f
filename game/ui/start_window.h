#pragma once

#include "engine/core/component.h"

namespace game {

/// The start screen's window. Its class-wide flags tell the next load of the level scene how
/// to begin; the window itself arrives with the screens.
class StartWindow : public engine::Component {
public:
    /// The next level scene goes straight into play (set by a reload).
    static bool QuickLaunch;
    /// The level scene was loaded by a restart.
    static bool WasRestart;
};

}  // namespace game
