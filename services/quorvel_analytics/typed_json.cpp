/*
 * Builds a JSON object from analytics parameters; each value holds one alternative at a time, so
 * at most one of the type tests writes an entry.
 */
#include "services/quorvel_analytics/typed_json.h"

#include <cstdlib>

namespace quorvel::analytics {

nlohmann::json TypedJson(const Parameters& parameters) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, value] : parameters) {
        const auto& v = value.Get();
        if (auto* s = std::get_if<std::string>(&v)) out[name] = *s;
        if (auto* e = std::get_if<EnumParameter>(&v)) out[name] = e->name;
        if (auto* i = std::get_if<std::int32_t>(&v)) out[name] = *i;
        if (auto* l = std::get_if<std::int64_t>(&v)) out[name] = *l;
        if (auto* d = std::get_if<double>(&v)) out[name] = *d;
        if (std::holds_alternative<float>(v)) {
            // Widening 0.1f directly would give 0.10000000149011612; going through its text gives
            // the double 0.1.
            out[name] = std::strtod(value.ToString().c_str(), nullptr);
        }
    }
    return out;
}

}  // namespace quorvel::analytics
