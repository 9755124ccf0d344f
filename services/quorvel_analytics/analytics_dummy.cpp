/*
 * Stands in for the hub without delivering: each Send only logs a warning, and Initialize raises
 * readiness within the call.
 */
#include "services/quorvel_analytics/analytics_dummy.h"

#include "engine/core/log.h"

namespace quorvel::analytics {

void AnalyticsDummy::Initialize() {
    onInitialize_.Raise();
}

void AnalyticsDummy::Send(const std::string&, Parameters, bool) {
    engine::Log::Warning(kDummyWarning);
}

void AnalyticsDummy::Send(const std::string&, bool) {
    engine::Log::Warning(kDummyWarning);
}

engine::Connection AnalyticsDummy::AddOnInitialize(std::function<void()> callback) {
    // An empty callback is not registered.
    if (!callback) return {};
    return onInitialize_.Connect(std::move(callback));
}

}  // namespace quorvel::analytics
