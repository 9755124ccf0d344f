#pragma once

namespace quorvel::ads {

/// The ads settings the pacing reads; the placements and their loader join it with the
/// ads service.
struct QuorvelAdsSettings {
    bool EnableLimitations = true;
    float TimeLimit = 30;  // seconds between interstitials
    int ClicksLimit = 2;   // taps between interstitials
    bool IsLoggerEnabled = false;
};

}  // namespace quorvel::ads
