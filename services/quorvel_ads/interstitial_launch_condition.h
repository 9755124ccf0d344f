#pragma once

#include <functional>

namespace quorvel::ads {

/// Asked before an interstitial shows: true allows it. An empty function means no condition.
using InterstitialLaunchCondition = std::function<bool()>;

}  // namespace quorvel::ads
