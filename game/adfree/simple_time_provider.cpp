/*
 * Reads the UTC clock and tells subscribers the value before GetCurrentTime returns it to its
 * caller.
 */
#include "game/adfree/simple_time_provider.h"

namespace game {

DateTime SimpleTimeProvider::GetCurrentTime() {
    DateTime now = UtcNow();
    OnUpdate.Raise(now);
    return now;
}

engine::Connection SimpleTimeProvider::AddUpdateCallback(std::function<void(DateTime)> onUpdate) {
    return OnUpdate.Connect(std::move(onUpdate));
}

}  // namespace game
