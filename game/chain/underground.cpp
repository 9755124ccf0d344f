#include "game/chain/underground.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

bool Underground::OnConnectorEnter(const engine::GameObject& ball) {
    engine::Log::Info(
        engine::Format("Ball With Connector {0} Enter Collider", ball.GetInstanceID()));
    return true;
}

bool Underground::OnConnectorExit(const engine::GameObject& ball) {
    engine::Log::Info(
        engine::Format("Ball With Connector {0} Exit Collider", ball.GetInstanceID()));
    return false;
}

}  // namespace game
