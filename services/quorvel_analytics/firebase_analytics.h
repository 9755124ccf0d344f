#pragma once

#include <memory>

#include "services/quorvel_analytics/module_base.h"

#include "sdk/analytics/firebase_analytics_client.h"

namespace quorvel::analytics {

/// The Firebase Analytics module: ready at once; typed parameters.
class FirebaseAnalytics : public ModuleBase {
public:
    explicit FirebaseAnalytics(std::shared_ptr<sdk::analytics::ProviderOutbox> outbox);

    void Initialize() override;
    /// Texts stay texts, integers widen to 64 bits, floats to 64-bit floats, anything else
    /// goes as its text; in map order.
    void Send(const std::string& s, const Parameters& parameters) override;

private:
    sdk::analytics::FirebaseAnalyticsClient client_;
};

}  // namespace quorvel::analytics
