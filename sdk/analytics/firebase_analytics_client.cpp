/*
 * Turns Firebase events into JSON records, giving the outbox a function that builds the record
 * instead of the finished record.
 */
#include "sdk/analytics/firebase_analytics_client.h"

namespace sdk::analytics {

FirebaseAnalyticsClient::FirebaseAnalyticsClient(std::shared_ptr<ProviderOutbox> outbox)
    : outbox_(std::move(outbox)) {}

void FirebaseAnalyticsClient::LogEvent(const std::string& name,
                                       const std::vector<FirebaseParameter>& parameters) {
    // Name and parameters are captured by copy, so the builder does not depend on the caller's
    // references.
    outbox_->Record(kProvider, [name, parameters] {
        nlohmann::json list = nlohmann::json::array();
        for (const FirebaseParameter& p : parameters) {
            nlohmann::json entry = {{"name", p.name}};
            // The variant holds one type at a time, so one of these three checks matches and its
            // key tells the type: an integer 5 becomes "long": 5, a double 5 becomes "double":
            // 5.0.
            if (auto* s = std::get_if<std::string>(&p.value)) entry["string"] = *s;
            if (auto* l = std::get_if<std::int64_t>(&p.value)) entry["long"] = *l;
            if (auto* d = std::get_if<double>(&p.value)) entry["double"] = *d;
            list.push_back(std::move(entry));
        }
        return nlohmann::json{{"call", "LogEvent"}, {"name", name}, {"parameters", list}};
    });
}

}  // namespace sdk::analytics
