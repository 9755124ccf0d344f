/*
 * Reads the UI animation tunables and rejects whatever it does not recognise. Parse checks the
 * top-level keys, then gives ReadGroup a list that ties each JSON name to a member of the result
 * and to the kind of range it must meet. The result starts out with the defaults, so a group that
 * is left out changes nothing.
 */
#include "game/ui/animation_parameters.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/assets/asset_reader.h"

namespace game {

namespace {

enum class Kind { Any, Time, Opacity };

// Ties one JSON name to the float it fills; `value` points into the object being built and must
// not outlive it.
struct Field {
    const char* name;
    float* value;
    Kind kind;
};

// Unknown names are refused before any value is stored, so a misspelt field is reported by the
// name written in the file rather than as a missing one.
void ReadGroup(const engine::JsonReader& root, const char* key,
               std::initializer_list<Field> fields) {
    if (!root.Has(key)) return;
    engine::JsonReader group = root.Object(key);
    for (const auto& [name, value] : group.Value().items()) {
        bool known = false;
        for (const Field& f : fields)
            known = known || name == f.name;
        if (!known) group.Fail(name, "unknown field");
    }
    for (const Field& f : fields) {
        float v = group.Float(f.name);
        // NaN compares false with everything, so the range checks below would let it through.
        if (!std::isfinite(v)) group.Fail(f.name, "expected a finite number");
        if (f.kind == Kind::Time && v < 0) group.Fail(f.name, "expected seconds of at least 0");
        if (f.kind == Kind::Opacity && (v < 0 || v > 1))
            group.Fail(f.name, "expected an opacity from 0 to 1");
        *f.value = v;
    }
}

}  // namespace

AnimationParameters AnimationParameters::Read() {
    if (!engine::Assets::Exists(kFile)) return {};
    return Parse(kFile, engine::Assets::ReadJson(kFile));
}

AnimationParameters AnimationParameters::Parse(const std::string& file,
                                               const nlohmann::json& json) {
    engine::JsonReader root(file, json);
    // An empty array has no items, so the key check below could not tell it from an empty object.
    if (!json.is_object()) root.Fail("", "expected an object");
    for (const auto& [key, value] : json.items()) {
        if (key != "startscreenAnim" && key != "timeCounterAnim" && key != "buttonPressAnim")
            root.Fail(key, "unknown group");
    }
    // Filled in place group by group; an error thrown midway discards it, and the caller never
    // sees a half-read set.
    AnimationParameters p;
    StartscreenAnim& s = p.startscreenAnim;
    ReadGroup(root, "startscreenAnim",
              {{"FadeValue", &s.FadeValue, Kind::Opacity},
               {"FadeTime", &s.FadeTime, Kind::Time},
               {"EndscaleValue", &s.EndscaleValue, Kind::Any}});
    TimeCounterAnim& t = p.timeCounterAnim;
    ReadGroup(root, "timeCounterAnim",
              {{"CountTimeRepeat", &t.CountTimeRepeat, Kind::Time},
               {"StartFadeValue", &t.StartFadeValue, Kind::Opacity},
               {"EndFadeValue", &t.EndFadeValue, Kind::Opacity},
               {"StartScaleValue", &t.StartScaleValue, Kind::Any},
               {"EndScaleValue", &t.EndScaleValue, Kind::Any}});
    ButtonPressAnim& b = p.buttonPressAnim;
    ReadGroup(root, "buttonPressAnim",
              {{"PressedScaleValue", &b.PressedScaleValue, Kind::Any},
               {"UnpressedScaleValue", &b.UnpressedScaleValue, Kind::Any},
               {"PressTime", &b.PressTime, Kind::Time}});
    return p;
}

}  // namespace game
