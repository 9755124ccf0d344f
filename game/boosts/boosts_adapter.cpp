#include "game/boosts/boosts_adapter.h"

namespace game {

engine::Notification<std::int32_t> BoostsAdapter::BoostCall;

}  // namespace game
