#pragma once

#include "engine/core/connection.h"
#include "engine/core/notification.h"
#include "services/quorvel_analytics/i_analytics.h"

namespace quorvel::analytics {

/// The line both Send forms of the do-nothing hub write.
inline constexpr const char* kDummyWarning = "[IAnalytics] You are using Dummy class now";

/// The analytics hub for builds without providers: ready at once, sends nothing.
class AnalyticsDummy : public IAnalytics {
public:
    /// Raises OnInitialize at once.
    void Initialize() override;
    void Send(const std::string& s, Parameters parameters, bool withoutBaseParameters) override;
    void Send(const std::string& s, bool withoutBaseParameters) override;
    bool ShouldSendSessionStart() const override { return false; }
    /// Held in memory only; true until set otherwise, as on a fresh install.
    bool GetIsFirstLaunch() const override { return isFirstLaunch_; }
    void SetIsFirstLaunch(bool value) override { isFirstLaunch_ = value; }
    engine::Connection AddOnInitialize(std::function<void()> callback) override;
    void RemoveOnInitialize(engine::Connection& connection) override { connection.Disconnect(); }

private:
    engine::Notification<> onInitialize_;
    bool isFirstLaunch_ = true;
};

}  // namespace quorvel::analytics
