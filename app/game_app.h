#pragma once

#include "app/command_line.h"

namespace app {

/// Sets up the data folder, assets, preferences, services and scenes, then runs frames
/// windowed or headless. Returns the process exit code.
int RunGame(const Options& options);

/// The user's data folder: $XDG_DATA_HOME/mergeline, else ~/.local/share/mergeline.
std::string DefaultDataDir();

}  // namespace app
