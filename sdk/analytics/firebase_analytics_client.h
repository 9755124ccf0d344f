#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "sdk/analytics/provider_outbox.h"

namespace sdk::analytics {

/// One Firebase event parameter: a name and a text, a 64-bit integer or a 64-bit float.
struct FirebaseParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

/// Our Firebase Analytics client: logs events with typed parameters. Line form:
/// {"call":"LogEvent","name":..,"parameters":[{"name":..,"string"|"long"|"double":..},..]}.
class FirebaseAnalyticsClient {
public:
    static constexpr const char* kProvider = "firebase";

    explicit FirebaseAnalyticsClient(std::shared_ptr<ProviderOutbox> outbox);
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters);

private:
    std::shared_ptr<ProviderOutbox> outbox_;
};

}  // namespace sdk::analytics
