#pragma once

#include <functional>

#include "services/quorvel_ads/ads_singleton.h"

namespace quorvel::ads {

/// The one persistent object ("Interstitial Limitations Handler") that gives the pacing its
/// late-frame call.
class InterstitialLimitationsHandler : public Singleton<InterstitialLimitationsHandler> {
public:
    static constexpr const char* kObjectName = "Interstitial Limitations Handler";

    /// Called once per frame, after every other update.
    std::function<void()> lateUpdate;

    void LateUpdate() override {
        if (lateUpdate) lateUpdate();
    }
};

}  // namespace quorvel::ads
