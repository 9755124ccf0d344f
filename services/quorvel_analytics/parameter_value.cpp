/*
 * Gives each kind of parameter value its locale-independent text by visiting the stored
 * alternative.
 */
#include "services/quorvel_analytics/parameter_value.h"

#include <charconv>

namespace quorvel::analytics {

namespace {
// Keeps the number's own type, so 0.1f becomes "0.1"; widened to double first it would read
// "0.10000000149011612".
template <class N>
std::string NumberText(N number) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    // to_chars adds no terminating zero, so `end` bounds the text; a failed conversion gives "".
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}
}  // namespace

std::string ParameterValue::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const EnumParameter& e) const { return e.name; }
        std::string operator()(std::int32_t n) const { return NumberText(n); }
        std::string operator()(std::int64_t n) const { return NumberText(n); }
        std::string operator()(float n) const { return NumberText(n); }
        std::string operator()(double n) const { return NumberText(n); }
    };
    return std::visit(Visitor{}, value_);
}

}  // namespace quorvel::analytics
