/*
 * Builds ad requests and converts the network's revenue values for paid listeners and analytics.
 */
#include "services/quorvel_ads/ad_requests.h"

#include "engine/prefs/preferences_store.h"

namespace quorvel::ads {

sdk::ads::AdRequest MakeAdRequest() {
    sdk::ads::AdRequest request;
    request.extras["npa"] = engine::Prefs::GetString(kNonPersonalizedKey, "0");
    return request;
}

RevenueReport ToRevenueReport(const sdk::ads::AdValue& value) {
    return RevenueReport{value.valueMicros, value.currencyCode, value.precision};
}

float PriceOf(const RevenueReport& report) {
    // 1990000 micros give 1.99; the division is done in double and narrowed to float only at the
    // end.
    return static_cast<float>(static_cast<double>(report.valueMicros) / 1000000.0);
}

}  // namespace quorvel::ads
