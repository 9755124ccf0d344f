/*
 * Turns a level's JSON text into a checked LevelParams. Read looks for the file in a cache of
 * parsed levels and otherwise calls Parse, which refuses unknown keys, runs one reader per field
 * from kFields, checks the path and lets Validate repair the remaining values. There are two kinds
 * of trouble: a wrong shape or limit goes through Fail and ends the load, while a value Validate
 * can replace is only warned about. The warnings of a parse are collected through warningsHeard
 * and stored with the result, so a later Read of the same text can log them again.
 */
#include "game/level/level_params.h"

#include <initializer_list>
#include <map>
#include <mutex>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"

namespace game {

namespace {

using engine::JsonReader;
using engine::Log;
using engine::NumberRange;

// The numbers a level may hold. The field is about 9 x 16 world units around the origin;
// beyond these a portal or a rail hands Box2D an infinity, or a zone costs start-up time.
constexpr NumberRange kCoordinate = {-100, 100, "world units; the field is about 9 x 16"};
constexpr NumberRange kPortalRadius = {0.05, 5, "world units, of the entry ring"};
constexpr NumberRange kZoneSize = {0.01, 200, "world units, the box's width and height"};
constexpr std::size_t kMostEntries = 100;        // walls, portals or zones of one level
constexpr std::size_t kMostWallPoints = 1000;    // points of one rail
constexpr std::size_t kMostOutlinePoints = 100;  // an outline is cut into triangles at load

// The count is checked before an entry is looked at: 100 pass, 101 fail. The target list and both
// ball mixes come through here too and share the limit.
std::vector<JsonReader> Entries(const JsonReader& root, const std::string& key) {
    std::vector<JsonReader> entries = root.Array(key);
    if (entries.size() > kMostEntries)
        root.Fail(key, std::to_string(entries.size()) + " entries, at most " +
                           std::to_string(kMostEntries));
    return entries;
}

// Each known top-level field with its reader. A new level feature is one more row in the
// table below; anything not in the table is rejected as a typo.
using FieldReader = void (*)(const JsonReader& root, const std::string& key, LevelParams& out);

// Checks the shape only; ValidateMix corrects numbers out of range later. An empty array is
// accepted and gives an empty mix, which then draws the warning that its probabilities add up to
// 0.
std::vector<LevelParams::BallProbability> ReadMix(const JsonReader& root, const std::string& key) {
    std::vector<LevelParams::BallProbability> mix;
    for (const JsonReader& entry : Entries(root, key)) {
        if (!entry.Value().is_object())
            entry.Fail("", "expected an object {\"Value\": v, \"Probability\": p}");
        for (const auto& [k, v] : entry.Value().items()) {
            if (k != "Value" && k != "Probability")
                entry.Fail(k, "unknown field (known: Value, Probability)");
        }
        mix.push_back({entry.Int("Value"), entry.Int("Probability")});
    }
    return mix;
}

void ReadTargets(const JsonReader& root, const std::string& key, LevelParams& out) {
    std::vector<JsonReader> values = Entries(root, key);
    // A level without targets would complete on its first merge and has nothing to show.
    if (values.empty()) root.Fail(key, "expected at least one target value");
    for (const JsonReader& v : values)
        out.TargetBallsValues.push_back(v.AsInt());
}

void ReadFieldMix(const JsonReader& root, const std::string& key, LevelParams& out) {
    out.FieldBallsConditions = ReadMix(root, key);
}

void ReadShootMix(const JsonReader& root, const std::string& key, LevelParams& out) {
    out.ShootBallsConditions = ReadMix(root, key);
}

void ReadIsRandom(const JsonReader& root, const std::string& key, LevelParams& out) {
    out.IsRandomLevel = root.Bool(key);
}

void ReadAppearBoost(const JsonReader& root, const std::string& key, LevelParams& out) {
    out.AppearBoost = root.Bool(key);
}

// A bonus level's shots: a few are over too soon, hundreds never end.
constexpr NumberRange kBonusShots = {1, 100, "shots of a bonus level"};

void ReadBonusShots(const JsonReader& root, const std::string& key, LevelParams& out) {
    std::int32_t shots = root.Int(key);
    if (!kBonusShots.Contains(shots))
        root.Fail(key, std::to_string(shots) + " " + kBonusShots.Describe());
    out.BonusShots = shots;
}

void ReadPath(const JsonReader& root, const std::string& key, LevelParams& out) {
    // Only the form of the name is checked here. Parse looks for the file itself, and only when
    // the level is not random.
    out.levelTemplate = root.String(key);
    if (!engine::Assets::IsPlainName(out.levelTemplate))
        root.Fail(key, "expected the name of a path under paths/, without folders");
}

void ReadMode(const JsonReader& root, const std::string& key, LevelParams& out) {
    std::string mode = root.String(key);
    if (mode == "Open") {
        out.mode = GameModeList::Open;
    } else if (mode == "Close") {
        out.mode = GameModeList::Close;
    } else {
        root.Fail(key, "expected \"Open\" or \"Close\", got \"" + mode + "\"");
    }
}

// Rejects keys of an entry object that are not in `known` (typos included).
void CheckKeys(const JsonReader& entry, std::initializer_list<const char*> known) {
    if (!entry.Value().is_object()) entry.Fail("", "expected an object");
    for (const auto& [k, v] : entry.Value().items()) {
        bool ok = false;
        std::string list;
        for (const char* name : known) {
            ok = ok || k == name;
            list += (list.empty() ? "" : ", ") + std::string(name);
        }
        if (!ok) entry.Fail(k, "unknown field (known: " + list + ")");
    }
}

// The upper limit is tested before the points are converted, so a huge list costs no conversion;
// the lower one afterwards, so a malformed point is reported ahead of a short list. The last
// argument words the lower limit for the error, such as "two points" for 2.
std::vector<engine::Vector2> ReadPoints(const JsonReader& entry, const std::string& key,
                                        std::size_t least, std::size_t most, const char* what) {
    std::vector<JsonReader> values = entry.Array(key);
    if (values.size() > most)
        entry.Fail(key, std::to_string(values.size()) + " points, at most " + std::to_string(most));
    std::vector<engine::Vector2> points;
    for (const JsonReader& p : values)
        points.push_back(p.AsVector2(kCoordinate));
    if (points.size() < least)
        entry.Fail(key, std::string("expected at least ") + what + ", got " +
                            std::to_string(points.size()));
    return points;
}

void ReadWalls(const JsonReader& root, const std::string& key, LevelParams& out) {
    for (const JsonReader& entry : Entries(root, key)) {
        CheckKeys(entry, {"points"});
        // One point is no rail: it has no normal to bounce off.
        out.walls.push_back({ReadPoints(entry, "points", 2, kMostWallPoints, "two points")});
    }
}

void ReadPortals(const JsonReader& root, const std::string& key, LevelParams& out) {
    for (const JsonReader& entry : Entries(root, key)) {
        CheckKeys(entry, {"a", "b", "radius", "direction"});
        LevelParams::PortalPair p;
        p.a = entry.ReadVector2("a", kCoordinate);
        p.b = entry.ReadVector2("b", kCoordinate);
        p.radius = entry.Float("radius", p.radius, kPortalRadius);
        // The flag records that the file gave a direction. The vector is kept at the length given,
        // [0, 5] as well as [0, 1]; the zero vector is refused because it points nowhere.
        if (entry.Has("direction")) {
            p.overrideDirection = true;
            p.direction = entry.ReadVector2("direction", kCoordinate);
            if (p.direction == engine::Vector2{})
                entry.Fail("direction", "expected a direction other than [0, 0]");
        }
        out.portals.push_back(p);
    }
}

void ReadUnderground(const JsonReader& root, const std::string& key, LevelParams& out) {
    for (const JsonReader& entry : Entries(root, key)) {
        CheckKeys(entry, {"box", "polygon"});
        LevelParams::UndergroundZone zone;
        // The two answers are equal both when neither key is present and when both are, so one
        // test refuses both cases.
        if (entry.Has("box") == entry.Has("polygon"))
            entry.Fail("", "expected exactly one of \"box\" or \"polygon\"");
        if (entry.Has("box")) {
            std::vector<JsonReader> v = entry.Array("box");
            if (v.size() != 4) entry.Fail("box", "expected [x, y, w, h]");
            zone.center = {v[0].AsFloat(kCoordinate), v[1].AsFloat(kCoordinate)};
            // Gives the number as a double, so the size is tested as written, before conversion to
            // float. For a non-number, AsFloat is called only to raise its usual error.
            auto number = [](const JsonReader& n) {
                if (!n.Value().is_number()) n.AsFloat();  // "expected a number"
                return n.Value().get<double>();
            };
            double w = number(v[2]), h = number(v[3]);
            if (!kZoneSize.Contains(w) || !kZoneSize.Contains(h)) {
                entry.Fail("box", "size " + engine::NumberText(w) + " x " + engine::NumberText(h) +
                                      " " + kZoneSize.Describe());
            }
            zone.size = {v[2].AsFloat(), v[3].AsFloat()};
        } else {
            zone.isBox = false;
            zone.polygon = ReadPoints(entry, "polygon", 3, kMostOutlinePoints, "three points");
        }
        out.underground.push_back(zone);
    }
}

struct Field {
    const char* key;
    bool required;  // "path" is checked on its own: it depends on IsRandomLevel
    FieldReader read;
};

// Parse runs the rows from top to bottom, so when several fields are broken the error names the
// topmost.
constexpr Field kFields[] = {
    {"TargetBallsValues", true, ReadTargets},
    {"FieldBallsConditions", true, ReadFieldMix},
    {"ShootBallsConditions", true, ReadShootMix},
    {"IsRandomLevel", true, ReadIsRandom},
    {"AppearBoost", true, ReadAppearBoost},
    {"path", false, ReadPath},
    {"mode", false, ReadMode},
    {"walls", false, ReadWalls},
    {"portals", false, ReadPortals},
    {"underground", false, ReadUnderground},
    {"BonusShots", false, ReadBonusShots},
};

std::string KnownFields() {
    std::string out;
    for (const Field& f : kFields) {
        if (!out.empty()) out += ", ";
        out += f.key;
    }
    return out;
}

// A power of two has a single bit set, and subtracting 1 flips it and all bits below: 8 & 7 is 0,
// but 12 & 11 is 8. The sign test comes first because 0 would pass the bit test, and the smallest
// integer would overflow in the subtraction.
bool IsPowerOfTwo(std::int32_t v) {
    return v > 0 && (v & (v - 1)) == 0;
}

// The warnings of the parse under way, when Read keeps them with its result.
thread_local std::vector<std::string>* warningsHeard = nullptr;

void Warn(const std::string& file, const std::string& field, const std::string& what) {
    std::string line = file + ": " + field + ": " + what;
    if (warningsHeard) warningsHeard->push_back(line);
    Log::Warning(line);
}

// Levels parsed so far, by file. The level scene reads the whole list at every load; the same
// text parses to the same level with the same warnings, so those are given again instead.
struct ParsedLevel {
    // The whole text as read; an entry is used only while the file still has exactly this text.
    std::string text;
    LevelParams params;
    std::vector<std::string> warnings;
};
// Guards the map that Parsed returns by reference; hold it for as long as the map or an entry in
// it is used.
std::mutex parsedMutex;
std::map<std::string, ParsedLevel>& Parsed() {
    static std::map<std::string, ParsedLevel> parsed;
    return parsed;
}

// Corrects the mix in place. The sum uses corrected values: 150 and -10 become 100 and 0, which
// add up to 100, so each entry is warned about but the total is not.
void ValidateMix(const std::string& file, const std::string& key,
                 std::vector<LevelParams::BallProbability>& mix) {
    long long sum = 0;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        LevelParams::BallProbability& e = mix[i];
        std::string field = key + "[" + std::to_string(i) + "]";
        if (e.Probability < 0 || e.Probability > 100) {
            std::int32_t fixed = e.Probability < 0 ? 0 : 100;
            Warn(file, field + ".Probability",
                 std::to_string(e.Probability) + " is outside 0..100, using " +
                     std::to_string(fixed));
            e.Probability = fixed;
        }
        // Raised to 2 first, so 0 and 1 read as 2 rather than as powers of two.
        if (e.Value < 2 || !IsPowerOfTwo(e.Value)) {
            Warn(file, field + ".Value",
                 std::to_string(e.Value) + " is not a power of two of at least 2, using 2");
            e.Value = 2;
        }
        sum += e.Probability;
    }
    if (sum != 100) {
        Warn(file, key, "probabilities add up to " + std::to_string(sum) + ", not 100");
    }
}

}  // namespace

void LevelParams::Validate(const std::string& file) {
    if (IsRandomLevel && !levelTemplate.empty()) {
        Warn(file, "path",
             "a random level has no path of its own, ignoring \"" + levelTemplate + "\"");
        levelTemplate.clear();
    }
    // Repairs run before the search for repeats, because a repair can create one: [0, 2] becomes
    // [2, 2], and the second entry is then reported.
    for (std::size_t i = 0; i < TargetBallsValues.size(); ++i) {
        std::int32_t& v = TargetBallsValues[i];
        if (v < 2 || v % 2 != 0) {
            Warn(file, "TargetBallsValues[" + std::to_string(i) + "]",
                 std::to_string(v) + " is not an even value of at least 2, using 2");
            v = 2;
        }
    }
    // Each target is recorded once, so a repeated one can never be completed.
    for (std::size_t i = 0; i < TargetBallsValues.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (TargetBallsValues[j] == TargetBallsValues[i]) {
                Warn(file, "TargetBallsValues[" + std::to_string(i) + "]",
                     std::to_string(TargetBallsValues[i]) +
                         " repeats an earlier target, the level cannot be completed");
                break;
            }
        }
    }
    ValidateMix(file, "FieldBallsConditions", FieldBallsConditions);
    ValidateMix(file, "ShootBallsConditions", ShootBallsConditions);
}

LevelParams LevelParams::Parse(const std::string& file, const nlohmann::json& json) {
    JsonReader root(file, json);
    // Unknown keys are looked for before any field is read, so a misspelt "Path" is reported as
    // such rather than as a missing "path".
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (const Field& f : kFields)
            known = known || key == f.key;
        if (!known) root.Fail(key, "unknown field (known: " + KnownFields() + ")");
    }

    LevelParams params;
    for (const Field& f : kFields) {
        // A required reader runs even when its key is absent, which leaves it to the reader to
        // report the missing field; an absent optional field keeps the default in LevelParams.
        if (f.required || root.Has(f.key)) f.read(root, f.key, params);
    }
    // Needs IsRandomLevel, so it waits until the readers are done. A random level skips both
    // checks: a path it names need not exist, since Validate clears it.
    if (!params.IsRandomLevel) {
        if (!root.Has("path"))
            root.Fail("path", "missing, expected the name of a path under paths/");
        if (!engine::Assets::Exists("paths/" + params.levelTemplate + ".json")) {
            root.Fail("path", "no authored path \"" + params.levelTemplate + "\" (paths/" +
                                  params.levelTemplate + ".json not found)");
        }
    }
    params.Validate(file);
    return params;
}

LevelParams LevelParams::Read(const std::string& name) {
    std::string file = "levels/" + name + ".json";
    if (!engine::Assets::IsPlainName(name))
        throw engine::AssetError(file + ": expected a level name without folders");
    std::string text = engine::Assets::ReadText(file);
    {
        // The lock covers the lookup but not the parse, so a slow file does not hold up other
        // threads. Two threads may then parse the same file; both store under the same key and the
        // later result stays.
        std::lock_guard<std::mutex> lock(parsedMutex);
        // If the path file has gone, the entry is passed over and Parse runs again, which fails
        // with the error for a missing path.
        auto it = Parsed().find(file);
        // The path is looked for again: the level names it, another file holds it.
        if (it != Parsed().end() && it->second.text == text &&
            (it->second.params.IsRandomLevel ||
             engine::Assets::Exists("paths/" + it->second.params.levelTemplate + ".json"))) {
            for (const std::string& line : it->second.warnings)
                Log::Warning(line);
            // The copy is made before the lock is released, so another thread cannot replace the
            // entry during it.
            return it->second.params;
        }
    }
    std::vector<std::string> heard;
    warningsHeard = &heard;
    // Clears the pointer on every way out, also when Parse throws; otherwise it would be left
    // pointing at the destroyed heard. Declared after heard, stop is destroyed before it. A failed
    // parse stores nothing, so the next Read starts afresh.
    struct Stop {
        ~Stop() { warningsHeard = nullptr; }
    } stop;
    LevelParams params = Parse(file, engine::Assets::ParseJson(text, file));
    params.name = name;
    std::lock_guard<std::mutex> lock(parsedMutex);
    Parsed()[file] = ParsedLevel{std::move(text), params, std::move(heard)};
    return params;
}

}  // namespace game
