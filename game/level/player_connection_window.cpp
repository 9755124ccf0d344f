#include "game/level/player_connection_window.h"

namespace game {

bool PlayerConnectionWindow::IsOutsideStop = false;

}  // namespace game
