#pragma once

#include <functional>
#include <string>

#include "engine/core/connection.h"
#include "services/quorvel_analytics/i_service.h"
#include "services/quorvel_analytics/parameter_value.h"

namespace quorvel::analytics {

/// The analytics hub as the game calls it.
class IAnalytics : public IService {
public:
    /// Completion is told through OnInitialize.
    virtual void Initialize() = 0;
    /// Sends event `s`; unless `withoutBaseParameters`, the hub adds the base parameters
    /// ("client_id", "count", "session_number", "screen_name") to its copy of the map.
    virtual void Send(const std::string& s, Parameters parameters, bool withoutBaseParameters) = 0;
    /// The same with no parameters of the caller's own.
    virtual void Send(const std::string& s, bool withoutBaseParameters) = 0;
    virtual bool ShouldSendSessionStart() const = 0;
    virtual bool GetIsFirstLaunch() const = 0;
    virtual void SetIsFirstLaunch(bool value) = 0;
    /// Raised once, when every provider is ready. Listens until the returned connection ends or
    /// is passed to the remove; an empty connection means nothing was added.
    virtual engine::Connection AddOnInitialize(std::function<void()> callback) = 0;
    virtual void RemoveOnInitialize(engine::Connection& connection) = 0;
};

}  // namespace quorvel::analytics
