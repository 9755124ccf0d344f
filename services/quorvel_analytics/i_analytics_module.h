#pragma once

#include <functional>
#include <string>

#include "engine/core/connection.h"
#include "services/quorvel_analytics/parameter_value.h"

namespace quorvel::analytics {

/// One analytics provider as the hub sees it.
class IAnalyticsModule {
public:
    virtual ~IAnalyticsModule() = default;

    /// Sets the provider up; OnInitialize is raised once it is ready (maybe inside this call).
    virtual void Initialize() = 0;
    /// Event `s` with the full parameter map, base parameters included.
    virtual void Send(const std::string& s, const Parameters& parameters) = 0;
    virtual engine::Connection AddOnInitialize(std::function<void()> callback) = 0;
    virtual void RemoveOnInitialize(engine::Connection& connection) = 0;
};

}  // namespace quorvel::analytics
