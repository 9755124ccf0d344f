#pragma once

#include "engine/core/connection.h"
#include "engine/core/notification.h"
#include "services/quorvel_remote/i_remote.h"

namespace quorvel::remote {

/// Remote configuration for builds without a network: fetched at once, every value default.
class RemoteDummy : public IRemote {
public:
    /// Raises OnFetch at once and returns a completed task.
    Task Initialize() override;
    ads::PlacementType GetPlacementType() const override { return ads::PlacementType::default_; }
    std::string GetPrivacyText() const override { return {}; }
    engine::Connection AddOnFetch(std::function<void()> callback) override;
    void RemoveOnFetch(engine::Connection& connection) override { connection.Disconnect(); }
    bool ShouldEnableFeatureTest() const override { return true; }
    bool ShouldEnableFeatureTest2() const override { return true; }

private:
    engine::Notification<> onFetch_;
};

}  // namespace quorvel::remote
