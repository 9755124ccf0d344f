#pragma once

#include "sdk/analytics/flurry_agent.h"

namespace quorvel::analytics {

/// Flurry's messaging callbacks: each writes a debug line and handles nothing.
class MyMessagingListener : public sdk::analytics::IFlurryMessagingListener {
public:
    bool OnNotificationReceived(const std::string& title) override;
    bool OnNotificationClicked(const std::string& title) override;
    void OnNotificationCancelled(const std::string& title) override;
    void OnTokenRefresh(const std::string& token) override;
    void OnNonFlurryNotificationReceived() override;
};

}  // namespace quorvel::analytics
