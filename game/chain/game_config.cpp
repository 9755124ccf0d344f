#include "game/chain/game_config.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_reader.h"

namespace game {

namespace {

using engine::NumberRange;

// Every tunable with the values it may take. The field is about 9 x 16 world units; outside
// these ranges the chain freezes, leaves the field at once or hands Box2D an infinity.
template <class Settings>
struct Tunable {
    const char* key;
    float Settings::*floatField;
    std::int32_t Settings::*intField;
    NumberRange range;
};

const Tunable<GeneralSettings> kGeneral[] = {
    {"BallOffset",
     &GeneralSettings::BallOffset,
     nullptr,
     {0.05, 4, "world units between the centres of touching chain balls"}},
    {"MaxBalls",
     nullptr,
     &GeneralSettings::MaxBalls,
     {1, 500, "the chain spawns only while it holds fewer balls"}},
    {"BallSpeed",
     &GeneralSettings::BallSpeed,
     nullptr,
     {0.01, 20, "world units per second along the path; 0 freezes the chain"}},
    {"BallsMovementDelayTime",
     &GeneralSettings::BallsMovementDelayTime,
     nullptr,
     {0, 2, "seconds a ball's picture takes to follow the ball"}},
    {"BallsMerge",
     nullptr,
     &GeneralSettings::BallsMerge,
     {2, 16, "balls a default merge collects; a merge needs a pair"}},
};

const Tunable<ShootingSettings> kShooting[] = {
    {"ShootForce",
     &ShootingSettings::ShootForce,
     nullptr,
     {1, 100, "speed of a fired ball in world units per second; Box2D caps it near 120"}},
    {"NextBallSpawnDelay",
     &ShootingSettings::NextBallSpawnDelay,
     nullptr,
     {0, 10, "seconds of game time before the shooter reloads"}},
};

// Every value a ball can hold and the chain can produce: the boost values 0 and 1, then the
// powers of two up to the highest a merge reaches before the values saturate.
std::set<std::int32_t> RequiredDigitValues() {
    std::set<std::int32_t> values = {0, 1};
    for (int power = 1; power <= 30; ++power)
        values.insert(std::int32_t{1} << power);
    return values;
}

constexpr NumberRange kDigitValue = {0, 2147483647,
                                     "a ball value; stored values are never negative"};

// Rejects a key no row names: a typo would otherwise leave the shipped number in place.
void CheckKeys(const engine::JsonReader& r, const std::vector<std::string>& known) {
    for (const auto& [key, value] : r.Value().items()) {
        bool ok = false;
        std::string list;
        for (const std::string& k : known) {
            ok = ok || key == k;
            list += (list.empty() ? "" : ", ") + k;
        }
        if (!ok) r.Fail(key, "unknown field (known: " + list + ")");
    }
}

template <class Settings, std::size_t N>
Settings ReadTable(const engine::JsonReader& r, const Tunable<Settings> (&table)[N]) {
    std::vector<std::string> known;
    for (const Tunable<Settings>& t : table)
        known.push_back(t.key);
    CheckKeys(r, known);
    Settings s;
    for (const Tunable<Settings>& t : table) {
        if (t.floatField) s.*t.floatField = r.Float(t.key, t.range);
        if (t.intField) s.*t.intField = r.Int(t.key, t.range);
    }
    return s;
}

DigitsSettings ReadDigits(const engine::JsonReader& r) {
    DigitsSettings d;
    std::map<std::int32_t, std::string> seen;  // value -> where it first appeared
    for (const engine::JsonReader& entry : r.Array("AllDigits")) {
        DigitStruct digit;
        digit.Value = entry.Int("Value", kDigitValue);
        digit.BlockColor = entry.ReadColor("BlockColor");
        digit.TextColor = entry.ReadColor("TextColor");
        auto [it, inserted] = seen.emplace(digit.Value, entry.Path());
        if (!inserted) {
            entry.Fail("Value", "duplicate value " + std::to_string(digit.Value) + " (first at " +
                                    it->second + ")");
        }
        d.AllDigits.push_back(digit);
    }
    // A value without an entry takes the last entry's colours: a gap makes two values look
    // alike, an empty table leaves every ball white.
    std::string missing;
    int missingCount = 0;
    for (std::int32_t v : RequiredDigitValues()) {
        if (seen.count(v)) continue;
        if (++missingCount <= 4) missing += (missing.empty() ? "" : ", ") + std::to_string(v);
    }
    if (missingCount > 4) missing += " and " + std::to_string(missingCount - 4) + " more";
    if (missingCount > 0) {
        r.Fail("AllDigits", "no entry for " + missing +
                                " (balls hold 0, 1 and every power of two from 2 to 1073741824, "
                                "each drawn in its own colours)");
    }
    return d;
}

}  // namespace

GameConfig GameConfig::Parse(const std::string& configFile, const nlohmann::json& config,
                             const std::string& digitsFile, const nlohmann::json& digits) {
    GameConfig out;
    engine::JsonReader configReader(configFile, config);
    CheckKeys(configReader, {"General", "Shooting"});
    out.General = ReadTable(configReader.Object("General"), kGeneral);
    out.Shooting = ReadTable(configReader.Object("Shooting"), kShooting);
    engine::JsonReader digitsReader(digitsFile, digits);
    CheckKeys(digitsReader, {"AllDigits"});
    out.Digits = ReadDigits(digitsReader);
    return out;
}

GameConfig GameConfig::Load(const std::string& configFile, const std::string& digitsFile) {
    nlohmann::json config = engine::Assets::ReadJson(configFile);
    nlohmann::json digits = engine::Assets::ReadJson(digitsFile);
    return Parse(configFile, config, digitsFile, digits);
}

const GameConfig& GameConfig::Shared() {
    static const GameConfig shared = Load();
    return shared;
}

}  // namespace game
