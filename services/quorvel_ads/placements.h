#pragma once

#include <string>

namespace quorvel::ads {

/// The four ad unit identifiers in use for the selected placement variant.
struct Placements {
    std::string Banner;
    std::string Interstitial;
    std::string SplashInterstitial;  // the interstitial unit asked for while the splash is up
    std::string Rewarded;
};

}  // namespace quorvel::ads
