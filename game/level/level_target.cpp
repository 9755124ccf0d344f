#include "game/level/level_target.h"

namespace game {

void LevelTarget::Complete() {}

}  // namespace game
