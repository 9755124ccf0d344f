#pragma once

#include "services/quorvel_ads/i_interstitial_base.h"

namespace quorvel::ads {

/// The interstitial block a network provides; the same surface as IInterstitialBase.
class IInterstitial : public IInterstitialBase {};

}  // namespace quorvel::ads
