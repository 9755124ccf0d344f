#include "game/ui/start_window.h"

namespace game {

bool StartWindow::QuickLaunch = false;
bool StartWindow::WasRestart = false;

}  // namespace game
