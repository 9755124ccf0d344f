#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "services/quorvel_analytics/module_base.h"

#include "sdk/analytics/app_metrica.h"

namespace quorvel::analytics {

/// The AppMetrica module: makes the provider's scene object, then reports events with their
/// typed parameters to the provider's instance.
class AppMetricaAnalytics : public ModuleBase {
public:
    AppMetricaAnalytics(std::shared_ptr<sdk::analytics::ProviderOutbox> outbox,
                        std::string appmetricaKey);

    void Initialize() override;
    void Send(const std::string& s, const Parameters& parameters) override;
    void Send(const std::string& s);

private:
    std::shared_ptr<sdk::analytics::ProviderOutbox> outbox_;
    std::string appmetricaKey_;
    engine::WeakRef<sdk::analytics::AppMetrica> component_;
};

}  // namespace quorvel::analytics
