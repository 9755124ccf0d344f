/*
 * Builds the text maps that text-only providers send: each value becomes a string by its kind, and
 * only floating-point numbers get the decimal separator passed in. The device's separator is
 * derived from its language name, not from the C locale.
 */
#include "services/quorvel_analytics/regional_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "engine/platform/system_language.h"

namespace quorvel::analytics {

namespace {

// %G drops trailing zeros and switches to exponent form when the whole part needs more than
// `digits` digits: 12345678 at 7 digits with a comma gives "1,234568E+07".
std::string Significant(double v, int digits, char separator) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*G", digits, v);
    std::string out = text;
    std::replace(out.begin(), out.end(), '.', separator);
    return out;
}

}  // namespace

char RegionalText::DeviceDecimalSeparator() {
    static constexpr std::array<std::string_view, 14> commaLanguages = {
        "Russian", "German",  "French", "Spanish", "Portuguese", "Indonesian", "Vietnamese",
        "Italian", "Turkish", "Polish", "Dutch",   "Ukrainian",  "Czech",      "Belarusian"};
    const std::string language = engine::SystemLanguage::Get();
    // The name must match exactly; a language outside the list gets a point.
    return std::find(commaLanguages.begin(), commaLanguages.end(), language) != commaLanguages.end()
               ? ','
               : '.';
}

std::string RegionalText::Of(const ParameterValue& value, char decimalSeparator) {
    struct Visitor {
        char separator;
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const EnumParameter& e) const { return e.name; }
        std::string operator()(std::int32_t n) const { return std::to_string(n); }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        // Seven digits hide the tail that widening to double brings: 0.1f gives 0.1, where 15
        // digits would give 0.100000001490116.
        std::string operator()(float n) const { return Significant(n, 7, separator); }
        std::string operator()(double n) const { return Significant(n, 15, separator); }
    };
    return std::visit(Visitor{decimalSeparator}, value.Get());
}

std::map<std::string, std::string> RegionalText::Of(const Parameters& parameters,
                                                    char decimalSeparator) {
    std::map<std::string, std::string> out;
    for (const auto& [name, value] : parameters)
        out[name] = Of(value, decimalSeparator);
    return out;
}

}  // namespace quorvel::analytics
