#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

#include "sdk/analytics/provider_outbox.h"

namespace sdk::analytics {

/// Our AppMetrica client: the provider's scene component (made from the "Appmetrica"
/// resource), given its key, set up and launched, then reporting events with typed parameters:
/// {"call":"ReportEvent","name":..,"parameters":{..}} ("parameters" absent without a map).
class AppMetrica : public engine::Component {
public:
    static constexpr const char* kProvider = "appmetrica";
    static constexpr const char* kResourceName = "Appmetrica";

    /// The launched instance, or nothing.
    static AppMetrica* Instance() { return instance_.Get(); }

    void SetOutbox(std::shared_ptr<ProviderOutbox> outbox) { outbox_ = std::move(outbox); }
    /// The key itself is never written anywhere.
    void SetApiKey(std::string key) { apiKey_ = std::move(key); }
    void SetUp();
    /// Becomes the instance events go to.
    void Launch();

    void ReportEvent(const std::string& name);
    void ReportEvent(const std::string& name, const nlohmann::json& parameters);

    void OnDestroy() override;

private:
    void Record(nlohmann::json call);

    inline static engine::WeakRef<AppMetrica> instance_;
    std::shared_ptr<ProviderOutbox> outbox_;
    std::string apiKey_;
};

}  // namespace sdk::analytics
