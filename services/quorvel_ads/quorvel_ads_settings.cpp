/*
 * Reads an ads settings asset and refuses it when the default variant is incomplete. Load parses
 * the JSON into the struct, then passes it to Convert, which turns the Android list into a nested
 * map and throws on repeats. Load uses that map only for its checks and returns the struct, so a
 * caller that wants the map calls Convert itself.
 */
#include "services/quorvel_ads/quorvel_ads_settings.h"

#include <array>
#include <cctype>

#include "engine/assets/asset_reader.h"

namespace quorvel::ads {

namespace {

constexpr engine::NumberRange kTimeLimit = {0, 86400, "seconds between interstitials"};
constexpr engine::NumberRange kClicksLimit = {0, 1000, "taps between interstitials"};

// Keys the default variant must define; other variants may leave some out.
constexpr std::array<const char*, 4> kBlockKeys = {"_bannerID", "_interstitialID",
                                                   "_interstitialSplashID", "_videoID"};

PlacementType ReadPlacementType(const engine::JsonReader& entry) {
    const std::string text = entry.String("PlacementType");
    // Compares the exact name, case included, unlike PlacementTypeFromText: "Test" matches nothing
    // here. The loop ends at test2_win, so a variant added after it needs this bound moved.
    for (int i = 0; i <= static_cast<int>(PlacementType::test2_win); ++i) {
        const auto type = static_cast<PlacementType>(i);
        if (text == PlacementTypeName(type)) return type;
    }
    entry.Fail("PlacementType", "'" + text +
                                    "' is not a placement type (default, control, test, test2, "
                                    "test_win, test2_win)");
}

std::vector<Configurations> ReadPlacements(const engine::JsonReader& r, const std::string& key) {
    std::vector<Configurations> out;
    // An absent list is read as empty; for Android, Load then fails on the missing default entry.
    if (!r.Has(key)) return out;
    for (const engine::JsonReader& entry : r.Array(key)) {
        Configurations c;
        c.PlacementType = ReadPlacementType(entry);
        for (const engine::JsonReader& pair : entry.Array("RemotePair")) {
            c.RemotePair.push_back({pair.String("BlockType"), pair.String("Identifier")});
        }
        out.push_back(std::move(c));
    }
    return out;
}

[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& what) {
    throw engine::AssetError((file.empty() ? "" : file + ": ") + field + ": " + what);
}

}  // namespace

PlacementMap QuorvelAdsSettings::Convert(const QuorvelAdsSettings& settings,
                                         const std::string& file) {
    PlacementMap map;
    for (std::size_t i = 0; i < settings.PlacementsAndroid.size(); ++i) {
        const Configurations& c = settings.PlacementsAndroid[i];
        const std::string field = "PlacementsAndroid[" + std::to_string(i) + "]";
        // try_emplace leaves an existing entry alone and reports it, so a repeat is caught instead
        // of merged. A second "test" at index 2 throws with the field
        // PlacementsAndroid[2].PlacementType.
        auto [entry, added] = map.try_emplace(c.PlacementType);
        if (!added) {
            Fail(file, field + ".PlacementType",
                 "'" + std::string(PlacementTypeName(c.PlacementType)) + "' is listed twice");
        }
        for (std::size_t k = 0; k < c.RemotePair.size(); ++k) {
            const RemotePair& pair = c.RemotePair[k];
            // emplace keeps the first identifier when the key exists; its false result turns the
            // repeat into an error.
            if (!entry->second.emplace(pair.BlockType, pair.Identifier).second) {
                Fail(file, field + ".RemotePair[" + std::to_string(k) + "].BlockType",
                     "'" + pair.BlockType + "' is listed twice");
            }
        }
    }
    return map;
}

std::string QuorvelAdsSettings::FileOf(const std::string& name) {
    std::string file;
    // Spaces become underscores and other characters are lowercased, so "Yandex Ads Settings"
    // gives "yandex_ads_settings.json".
    for (char c : name)
        file += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return file + ".json";
}

QuorvelAdsSettings QuorvelAdsSettings::Load(const std::string& file) {
    const nlohmann::json json = engine::Assets::ReadJson(file);
    const engine::JsonReader r(file, json);
    QuorvelAdsSettings s;
    // Parsed with the same reader as the Android list, while the repeat check in Convert covers
    // the Android list alone.
    s.PlacementsIOS = ReadPlacements(r, "PlacementsIOS");
    s.PlacementsAndroid = ReadPlacements(r, "PlacementsAndroid");
    s.EnableLimitations = r.Bool("EnableLimitations", s.EnableLimitations);
    s.TimeLimit = r.Float("TimeLimit", s.TimeLimit, kTimeLimit);
    s.ClicksLimit = r.Int("ClicksLimit", s.ClicksLimit, kClicksLimit);
    s.IsLoggerEnabled = r.Bool("IsLoggerEnabled", s.IsLoggerEnabled);
    const PlacementMap map = Convert(s, file);
    // Every variant falls back to the default one, so that must be complete.
    auto fallback = map.find(PlacementType::default_);
    if (fallback == map.end()) {
        Fail(file, "PlacementsAndroid", "no entry for the placement type 'default'");
    }
    for (const char* key : kBlockKeys) {
        if (!fallback->second.count(key)) {
            Fail(file, "PlacementsAndroid",
                 std::string("the 'default' entry has no '") + key + "'");
        }
    }
    return s;
}

}  // namespace quorvel::ads
