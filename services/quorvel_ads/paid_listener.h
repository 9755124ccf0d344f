#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace quorvel::ads {

/// The ad network's report of the revenue of one shown ad.
struct RevenueReport {
    std::int64_t valueMicros = 0;  // millionths of the currency unit; 0 reports are ignored
    std::string currencyCode;      // ISO 4217, e.g. "USD"
    int precision = 0;             // the network's precision class; 0 = unknown
};

/// Told the revenue of a shown ad: the report, the placement (ad unit identifier) and the unit
/// kind ("banner", "interstitial" or "rewarded").
using PaidListener = std::function<void(const RevenueReport& report, const std::string& placement,
                                        const std::string& unitKind)>;

}  // namespace quorvel::ads
