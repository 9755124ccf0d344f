/*
 * Gives the timers UTC time in two ways: GetCurrentTime also raises OnUpdate, while
 * PeekCurrentTime reads the clock without notifying subscribers.
 */
#pragma once

#include "engine/core/notification.h"
#include "game/adfree/i_time_provider.h"

namespace game {

/// Reads the calendar clock (engine::WallClock).
class SimpleTimeProvider : public ITimeProvider {
public:
    engine::Notification<DateTime> OnUpdate;

    DateTime GetCurrentTime() override;
    engine::Connection AddUpdateCallback(std::function<void(DateTime)> onUpdate) override;
    DateTime PeekCurrentTime() const override { return UtcNow(); }
};

}  // namespace game
