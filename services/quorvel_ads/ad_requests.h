#pragma once

#include "services/quorvel_ads/paid_listener.h"
#include "services/sdk_ads/ad_format.h"

namespace quorvel::ads {

/// Preference whose text every ad request carries as "npa"; nothing writes it, so "0".
inline constexpr const char* kNonPersonalizedKey = "PersonilizedAds";

/// A request with the one extra the blocks send: "npa" from the stored flag.
sdk::ads::AdRequest MakeAdRequest();
/// The network's revenue as the paid listeners hear it.
RevenueReport ToRevenueReport(const sdk::ads::AdValue& value);
/// The "price" analytics get: the amount in whole currency units.
float PriceOf(const RevenueReport& report);

}  // namespace quorvel::ads
