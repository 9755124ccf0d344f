/*
 * Turns a JSON document into checked boost settings, giving up at the first value that breaks a
 * rule. Load reads the file and hands it to Parse, which checks the top-level keys, then the
 * boosts, then the icons against the kinds those boosts serve, and last the optional sections.
 * Sections left out keep the defaults of their structs. Shared keeps one loaded result for the
 * whole process.
 */
#include "game/boosts/boosts_config.h"

#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset_reader.h"

namespace game {

namespace {

using engine::NumberRange;

// The kinds are the whole numbers from -2 to 1 without a gap, so two bounds describe them.
constexpr NumberRange kKind = {-2, 1, "a boost kind: -2, 0, -1 or 1"};
constexpr NumberRange kActionTime = {0, 60, "seconds the boost holds the chain's speed"};
constexpr NumberRange kSwitchDuration = {0, 10, "seconds of each speed transition"};
constexpr NumberRange kSlowdownSpeed = {0, 1, "a slow-down's speed coefficient"};
// Both bounds are equal, so 0 is the one value a stop may give.
constexpr NumberRange kStopSpeed = {0, 0, "a stop holds the chain still"};
// The upper bound lets 0 through, so ReadEntry refuses it separately.
constexpr NumberRange kRollbackSpeed = {-10, 0, "a roll-back's speed coefficient, below 0"};
constexpr NumberRange kMoveDistance = {0, 10, "world units the boost timer rises"};
constexpr NumberRange kTargetScale = {0.05, 4, "the boost timer's scale"};
constexpr NumberRange kArrowDuration = {0.05, 10, "seconds the roll-back arrow slides"};
constexpr NumberRange kArrowOffset = {-5, 5, "world units above the ball the arrow starts"};
constexpr NumberRange kArrowFar = {0, 10, "world units the roll-back arrow slides"};
constexpr NumberRange kCurveTime = {0, 1, "the curve parameter"};
constexpr NumberRange kTimeScale = {0, 4, "a game time scale"};
constexpr NumberRange kFadeValue = {0, 1, "the fraction of the fade done"};

// Refuses a misspelt name; otherwise an optional field with a typing error would be ignored and
// its default used without notice. The message lists the accepted names, such as "time, value".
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

BoostEntry ReadEntry(const engine::JsonReader& r) {
    BoostEntry e;
    e.Index = r.Int("Index", kKind);
    e.Boost = r.String("Boost");
    if (e.Boost == "Union") {
        // A union has no speed or times of its own, so a targetSpeed here counts as unknown and
        // the entry keeps the struct's defaults.
        CheckKeys(r, {"Index", "Boost"});
        if (e.Index != 1)
            r.Fail("Index", "the union serves kind 1, not " + std::to_string(e.Index));
        return e;
    }
    // The boost's name chooses the range for its speed: -0.5 passes for a Rollback but fails for a
    // Slowdown. A pointer still null after the three tests means an unknown name, and Fail must
    // throw there because the pointer is dereferenced below.
    const NumberRange* speed = nullptr;
    if (e.Boost == "Slowdown") speed = &kSlowdownSpeed;
    if (e.Boost == "Stop") speed = &kStopSpeed;
    if (e.Boost == "Rollback") speed = &kRollbackSpeed;
    if (!speed) r.Fail("Boost", "\"" + e.Boost + "\" is not Slowdown, Stop, Rollback or Union");
    // With the union's own check above, this ties kind 1 and "Union" together in both directions.
    if (e.Index == 1) r.Fail("Index", "kind 1 is the union (\"Boost\": \"Union\")");
    // Checked only now, because the accepted fields depend on which boost was named.
    CheckKeys(r, {"Index", "Boost", "targetSpeed", "actionTime", "switchDuration"});
    e.targetSpeed = r.Float("targetSpeed", *speed);
    if (e.Boost == "Rollback" && e.targetSpeed == 0) {
        r.Fail("targetSpeed",
               "0 leaves the chain still (a roll-back's speed coefficient is below 0)");
    }
    e.actionTime = r.Float("actionTime", kActionTime);
    e.switchDuration = r.Float("switchDuration", kSwitchDuration);
    return e;
}

// Keys {"time", "value"} in any order, at distinct times.
engine::AnimationCurve ReadCurve(const engine::JsonReader& r, const std::string& key,
                                 const NumberRange& values) {
    engine::AnimationCurve curve;
    for (const engine::JsonReader& k : r.Array(key)) {
        CheckKeys(k, {"time", "value"});
        float t = k.Float("time", kCurveTime);
        // A negative result from AddKey means the time is already taken, so two keys at 0.5 are
        // refused whatever their values.
        if (curve.AddKey(t, k.Float("value", values)) < 0) {
            k.Fail("time", "a second key at " + engine::NumberText(t));
        }
    }
    // An empty array would give a curve with nothing to evaluate, so it is an error and not a way
    // to ask for the default.
    if (curve.length() == 0) r.Fail(key, "needs at least one key");
    return curve;
}

}  // namespace

BoostsConfig BoostsConfig::Parse(const std::string& file, const nlohmann::json& json) {
    BoostsConfig out;
    engine::JsonReader r(file, json);
    CheckKeys(
        r, {"boosts", "boostVisuals", "blinkColors", "timeScaleCurve", "timer", "rollbackArrow"});
    // Serves two checks: it catches a kind listed twice, and it tells the icon loop which kinds
    // have a boost. The boosts must therefore be read before the icons.
    std::map<std::int32_t, std::string> seen;  // kind -> where it first appeared
    for (const engine::JsonReader& entry : r.Array("boosts")) {
        BoostEntry e = ReadEntry(entry);
        if (e.Index != -2 && e.Index != 0 && e.Index != -1 && e.Index != 1) {
            entry.Fail("Index", std::to_string(e.Index) + " is not a boost kind (-2, 0, -1 or 1)");
        }
        // When the kind is already there, emplace leaves the old entry alone, so it->second still
        // holds the path of the first one for the message.
        auto [it, inserted] = seen.emplace(e.Index, entry.Path());
        if (!inserted) {
            entry.Fail("Index", "kind " + std::to_string(e.Index) + " is served twice (first at " +
                                    it->second + ")");
        }
        out.boosts.push_back(e);
    }
    for (const engine::JsonReader& entry : r.Array("boostVisuals")) {
        CheckKeys(entry, {"Value", "Sprite", "Color"});
        BoostsExtraParameters::BoostVisual v;
        v.Value = entry.Int("Value", kKind);
        std::string sprite = entry.String("Sprite");
        if (sprite.empty()) entry.Fail("Sprite", "an icon needs a sprite name");
        v.Sprite = engine::Sprite(sprite);
        // A ball with this kind asks the boosts for its duration and runs one when merged.
        if (!seen.count(v.Value)) {
            entry.Fail("Value", "kind " + std::to_string(v.Value) +
                                    " has an icon but no entry in \"boosts\"");
        }
        out.boostVisuals.push_back(v);
        // One colour is added for every icon, white included, so that iconColors[i] always belongs
        // to boostVisuals[i].
        out.iconColors.push_back(entry.Has("Color") ? entry.ReadColor("Color")
                                                    : engine::Color::White());
    }
    if (r.Has("blinkColors")) {
        for (const engine::JsonReader& c : r.Array("blinkColors"))
            out.blinkColors.push_back(c.AsColor());
    }
    if (r.Has("timeScaleCurve")) out.timeScaleCurve = ReadCurve(r, "timeScaleCurve", kTimeScale);
    if (r.Has("timer")) {
        engine::JsonReader t = r.Object("timer");
        CheckKeys(t, {"moveDistance", "targetScale", "fadeCurve"});
        // The struct's own value is passed as the fallback, so a timer section giving only
        // targetScale still rises 1.2 units.
        out.timer.moveDistance = t.Float("moveDistance", out.timer.moveDistance, kMoveDistance);
        out.timer.targetScale = t.Float("targetScale", out.timer.targetScale, kTargetScale);
        if (t.Has("fadeCurve")) out.timer.fadeCurve = ReadCurve(t, "fadeCurve", kFadeValue);
    }
    if (r.Has("rollbackArrow")) {
        engine::JsonReader a = r.Object("rollbackArrow");
        CheckKeys(a, {"duration", "offset", "far"});
        // A reference, so the fields are written straight into the result.
        RollbackArrowSettings& s = out.rollbackArrow;
        s.duration = a.Float("duration", s.duration, kArrowDuration);
        s.offset = a.Float("offset", s.offset, kArrowOffset);
        s.far = a.Float("far", s.far, kArrowFar);
    }
    return out;
}

BoostsConfig BoostsConfig::Load(const std::string& file) {
    return Parse(file, engine::Assets::ReadJson(file));
}

const BoostsConfig& BoostsConfig::Shared() {
    // Once a load succeeds, later changes to the file are not seen by callers of Shared.
    static const BoostsConfig shared = Load();
    return shared;
}

const BoostEntry* BoostsConfig::Find(std::int32_t kind) const {
    // Parse admits each kind once, so in a parsed configuration the first match is the only one.
    for (const BoostEntry& e : boosts) {
        if (e.Index == kind) return &e;
    }
    return nullptr;
}

}  // namespace game
