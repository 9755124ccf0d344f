#pragma once

#include <map>
#include <string>

#include "services/quorvel_analytics/parameter_value.h"

namespace quorvel::analytics {

/// Parameter values as text in the device's regional number format, as the text-only
/// providers (Flurry, MyTracker) take them: integers in decimal, 32-bit floats with at most 7
/// significant digits (64-bit ones 15), the region's decimal separator, texts unchanged,
/// enumeration values by name.
class RegionalText {
public:
    /// ',' or '.' by the device's language (Russian, German, French... write a comma).
    static char DeviceDecimalSeparator();

    static std::string Of(const ParameterValue& value, char decimalSeparator);
    static std::map<std::string, std::string> Of(const Parameters& parameters,
                                                 char decimalSeparator);
};

}  // namespace quorvel::analytics
