/*
 * Gives provider modules one ready notification, which listeners join through AddOnInitialize and
 * a module raises when its own set-up is done.
 */
#pragma once

#include <functional>
#include <utility>

#include "engine/core/notification.h"
#include "services/quorvel_analytics/i_analytics_module.h"

namespace quorvel::analytics {

/// What every provider module shares: its ready notification.
class ModuleBase : public IAnalyticsModule {
public:
    engine::Connection AddOnInitialize(std::function<void()> callback) override {
        // An empty function is not connected; the caller gets an empty connection back.
        if (!callback) return {};
        return onInitialize_.Connect(std::move(callback));
    }
    void RemoveOnInitialize(engine::Connection& connection) override { connection.Disconnect(); }

protected:
    void RaiseInitialized() { onInitialize_.Raise(); }

private:
    engine::Notification<> onInitialize_;
};

}  // namespace quorvel::analytics
