#pragma once

#include <cstdint>
#include <string>

#include "services/quorvel_ads/ads_environment.h"

namespace engine {
class World;
}

namespace scenes {

/// How this run's ads behave, from the command line.
struct AdsRunOptions {
    /// The simulated networks; otherwise the do-nothing ads (rewards at once, no interstitial).
    bool simulated = false;
    std::string overrides;  // "--ads fill=0.5,delay=2": applied to both networks' settings
    bool headless = false;  // the networks follow the frame clock and catch up every frame
    std::string language;   // "--lang": the code that picks the network; empty for "default"
    std::uint32_t seed = 0;
};

/// Set before the services are bound.
void SetAdsRunOptions(const AdsRunOptions& options);
const AdsRunOptions& GetAdsRunOptions();

/// The language code the ads service decides by: `--lang` when given, else "default".
std::string AdsCountryCode();

/// The ads service's reach for this run: the code above (in the window without --lang, the
/// language page's code), the simulated networks from
/// assets/ad_networks/ with the run's changes and seed, and (headless) the frame clock.
quorvel::ads::AdsEnvironment MakeAdsEnvironment();

/// Whether the banner is up now (the dump's "bannerShown").
bool BannerShown(engine::World& w);

/// Canvas units the banner strip takes at the foot of the screen now; 0 while it is hidden.
/// What sits at the foot of the screen rises by this much.
float BannerRoomNow();

/// The ad card and the banner strip over everything (made once, kept across scenes), and this
/// scene's hook-ups: the windows make room for the banner, and the revive countdown waits
/// while its ad plays.
void WireAds(engine::World& w);

}  // namespace scenes
