#include "game/shooting/player_control_and_shooting.h"

namespace game {

engine::Notification<> PlayerControlAndShooting::OnBallMissed;

}  // namespace game
