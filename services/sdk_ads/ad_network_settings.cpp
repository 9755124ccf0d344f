/*
 * Fills the simulated network's settings from a JSON asset and lets a comma-separated list of
 * key=value pairs change them afterwards. Both ways check numbers against the same ranges, and
 * both refuse a delay range whose end lies below its start. Problems in the list are thrown as
 * std::invalid_argument quoting the offending part, while those in the asset go through the JSON
 * reader.
 */
#include "services/sdk_ads/ad_network_settings.h"

#include <charconv>
#include <stdexcept>

#include "engine/assets/asset_reader.h"

namespace sdk::ads {

namespace {

// Bounds shared by the asset and the overrides; a limit changed here moves for both.
constexpr engine::NumberRange kFill = {0, 1, "share of ad requests the network fills"};
constexpr engine::NumberRange kDelay = {0, 60, "seconds an ad load takes"};
constexpr engine::NumberRange kReward = {0, 1000000, "amount a watched rewarded ad grants"};
constexpr engine::NumberRange kRevenue = {0, 100000000, "millionths of a currency unit per ad"};
constexpr engine::NumberRange kHeight = {0, 1000, "banner height in pixels"};
constexpr engine::NumberRange kSeconds = {1, 120, "seconds a full-screen ad runs"};

float OverrideNumber(std::string_view part, std::string_view text,
                     const engine::NumberRange& range) {
    double value = 0;
    // The whole text has to be a number: "0.5x" stops at the x and is refused, as are an empty
    // text, a leading space and a leading plus sign.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("--ads: " + std::string(part) + ": not a number");
    }
    if (!range.Contains(value)) {
        throw std::invalid_argument("--ads: " + std::string(part) + ": " +
                                    engine::NumberText(value) + " " + range.Describe());
    }
    return static_cast<float>(value);
}

}  // namespace

void AdNetworkSettings::ApplyOverrides(std::string_view overrides) {
    // Changes collect in a copy that is assigned back only at the end, so an error in a later part
    // leaves the current settings as they were. When a key is repeated the last one counts:
    // "fill=0.2,fill=0.8" gives 0.8.
    AdNetworkSettings next = *this;
    while (!overrides.empty()) {
        const std::size_t comma = overrides.find(',');
        const std::string_view part = overrides.substr(0, comma);
        // The last part has no comma after it. Without this case npos + 1 would wrap to 0 and the
        // same text would be parsed forever.
        overrides =
            comma == std::string_view::npos ? std::string_view{} : overrides.substr(comma + 1);
        // Doubled or trailing commas leave empty parts, which are passed over.
        if (part.empty()) continue;
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos) {
            throw std::invalid_argument("--ads: " + std::string(part) + ": expected key=value");
        }
        const std::string_view key = part.substr(0, equals);
        const std::string_view value = part.substr(equals + 1);
        if (key == "fill") {
            next.fillRate = OverrideNumber(part, value, kFill);
        } else if (key == "delay") {
            // The search starts at the second character so that a leading minus stays with its
            // number. "0.5-2" splits at index 3 into 0.5 and 2; "-1-3" splits into -1 and 3, and
            // the range check then refuses the -1.
            const std::size_t dash = value.find('-', 1);
            // Without a dash the whole value is taken and serves as both ends, so "delay=2" makes
            // each load take exactly 2 seconds.
            next.loadDelayMin = OverrideNumber(part, value.substr(0, dash), kDelay);
            next.loadDelayMax = dash == std::string_view::npos
                                    ? next.loadDelayMin
                                    : OverrideNumber(part, value.substr(dash + 1), kDelay);
            if (next.loadDelayMax < next.loadDelayMin) {
                throw std::invalid_argument("--ads: " + std::string(part) +
                                            ": the range runs backwards");
            }
        } else if (key == "reward") {
            // This key sets how long the rewarded ad runs, in seconds; what it grants is set by
            // "amount".
            next.rewardedSeconds = OverrideNumber(part, value, kSeconds);
        } else if (key == "interstitial") {
            next.interstitialSeconds = OverrideNumber(part, value, kSeconds);
        } else if (key == "height") {
            next.bannerHeight = OverrideNumber(part, value, kHeight);
        } else if (key == "amount") {
            // The cast drops a fraction, so "amount=2.9" grants 2.
            next.rewardAmount = static_cast<int>(OverrideNumber(part, value, kReward));
        } else if (key == "revenue") {
            // Every kind of ad earns this much, in millionths.
            const auto micros = static_cast<std::int64_t>(OverrideNumber(part, value, kRevenue));
            next.bannerRevenueMicros = next.interstitialRevenueMicros = next.rewardedRevenueMicros =
                micros;
        } else {
            throw std::invalid_argument(
                "--ads: " + std::string(part) +
                ": unknown key (fill, delay, reward, interstitial, height, amount, revenue)");
        }
    }
    *this = next;
}

AdNetworkSettings AdNetworkSettings::Load(const std::string& relativePath) {
    const nlohmann::json json = engine::Assets::ReadJson(relativePath);
    const engine::JsonReader r(relativePath, json);
    // The struct's initial values are passed along as the fallbacks for the fields read below.
    AdNetworkSettings s;
    s.fillRate = r.Float("FillRate", s.fillRate, kFill);
    s.loadDelayMin = r.Float("LoadDelayMin", s.loadDelayMin, kDelay);
    s.loadDelayMax = r.Float("LoadDelayMax", s.loadDelayMax, kDelay);
    // The range check sees one field at a time, so the order of the two is tested here. It also
    // catches a file that sets only one of them and thereby contradicts the other's initial value.
    if (s.loadDelayMax < s.loadDelayMin) {
        r.Fail("LoadDelayMax", engine::NumberText(s.loadDelayMax) + " is below LoadDelayMin " +
                                   engine::NumberText(s.loadDelayMin));
    }
    s.rewardAmount = r.Int("RewardAmount", s.rewardAmount, kReward);
    s.rewardType = r.String("RewardType", s.rewardType);
    // Read as an int, which is wide enough: the range ends at 100000000, below the 32-bit limit of
    // 2147483647.
    s.bannerRevenueMicros =
        r.Int("BannerRevenueMicros", static_cast<int>(s.bannerRevenueMicros), kRevenue);
    s.interstitialRevenueMicros =
        r.Int("InterstitialRevenueMicros", static_cast<int>(s.interstitialRevenueMicros), kRevenue);
    s.rewardedRevenueMicros =
        r.Int("RewardedRevenueMicros", static_cast<int>(s.rewardedRevenueMicros), kRevenue);
    s.currencyCode = r.String("CurrencyCode", s.currencyCode);
    s.bannerHeight = r.Float("BannerHeight", s.bannerHeight, kHeight);
    s.interstitialSeconds = r.Float("InterstitialSeconds", s.interstitialSeconds, kSeconds);
    s.rewardedSeconds = r.Float("RewardedSeconds", s.rewardedSeconds, kSeconds);
    return s;
}

}  // namespace sdk::ads
