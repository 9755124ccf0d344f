#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/console/analytics_stream.h"
#include "services/quorvel_analytics/i_analytics.h"

namespace game {

/// The analytics hub as the game sees it, with every send also written to an
/// AnalyticsStream for the developer console. Everything is passed on to the real hub
/// unchanged.
class AnalyticsRecorder final : public quorvel::analytics::IAnalytics {
public:
    explicit AnalyticsRecorder(std::shared_ptr<quorvel::analytics::IAnalytics> hub);

    void Initialize() override { hub_->Initialize(); }
    void Send(const std::string& s, quorvel::analytics::Parameters parameters,
              bool withoutBaseParameters) override;
    void Send(const std::string& s, bool withoutBaseParameters) override;
    bool ShouldSendSessionStart() const override { return hub_->ShouldSendSessionStart(); }
    bool GetIsFirstLaunch() const override { return hub_->GetIsFirstLaunch(); }
    void SetIsFirstLaunch(bool value) override { hub_->SetIsFirstLaunch(value); }
    engine::Connection AddOnInitialize(std::function<void()> callback) override {
        return hub_->AddOnInitialize(std::move(callback));
    }
    void RemoveOnInitialize(engine::Connection& connection) override {
        hub_->RemoveOnInitialize(connection);
    }

    const AnalyticsStream& Stream() const { return stream_; }
    quorvel::analytics::IAnalytics& Hub() { return *hub_; }

private:
    std::shared_ptr<quorvel::analytics::IAnalytics> hub_;
    AnalyticsStream stream_;
};

}  // namespace game
