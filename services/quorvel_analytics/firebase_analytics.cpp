/*
 * Turns the parameter map into Firebase's typed list and logs the event at once; nothing is held,
 * since the module reports itself ready without waiting.
 */
#include "services/quorvel_analytics/firebase_analytics.h"

namespace quorvel::analytics {

FirebaseAnalytics::FirebaseAnalytics(std::shared_ptr<sdk::analytics::ProviderOutbox> outbox)
    : client_(std::move(outbox)) {}

void FirebaseAnalytics::Initialize() {
    // The Firebase application itself is set up by its library.
    RaiseInitialized();
}

void FirebaseAnalytics::Send(const std::string& s, const Parameters& parameters) {
    std::vector<sdk::analytics::FirebaseParameter> list;
    list.reserve(parameters.size());
    for (const auto& [name, value] : parameters) {
        const auto& v = value.Get();
        // Starts as text, which a number then replaces; texts, enumeration names and absent values
        // (as "") match none of the four tests and stay text.
        sdk::analytics::FirebaseParameter p{name, value.ToString()};
        if (auto* d = std::get_if<double>(&v)) p.value = *d;
        if (auto* f = std::get_if<float>(&v)) p.value = static_cast<double>(*f);
        if (auto* l = std::get_if<std::int64_t>(&v)) p.value = *l;
        if (auto* i = std::get_if<std::int32_t>(&v)) p.value = static_cast<std::int64_t>(*i);
        list.push_back(std::move(p));
    }
    client_.LogEvent(s, list);
}

}  // namespace quorvel::analytics
