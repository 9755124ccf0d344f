/*
 * Builds the tutorial timings from a JSON file. Read starts from the struct's own defaults and
 * hands each one to the reader as the fallback for its field, together with the range that value
 * has to stay in.
 */
#include "game/tutorial/tutorial_settings.h"

#include "engine/assets/asset_reader.h"
#include "engine/assets/number_range.h"

namespace game {

namespace {

using engine::NumberRange;

constexpr NumberRange kLevel = {0, 100000, "index of the level that shows the frame tutorial"};
constexpr NumberRange kDelay = {0, 60, "seconds"};
constexpr NumberRange kAuto = {0, 600, "seconds before a card goes on by itself, 0 for never"};

}  // namespace

TutorialSettings TutorialSettings::Read() {
    TutorialSettings s;
    // No file is no error: the caller gets the defaults, for example 1.6 seconds after a shot.
    if (!engine::Assets::Exists(kFile)) return s;
    nlohmann::json json = engine::Assets::ReadJson(kFile);
    engine::JsonReader r(kFile, json);
    s.level = r.Int("level", s.level, kLevel);
    s.firstFrameDelay = r.Float("firstFrameDelay", s.firstFrameDelay, kDelay);
    s.afterShotDelay = r.Float("afterShotDelay", s.afterShotDelay, kDelay);
    s.lastFrameSeconds = r.Float("lastFrameSeconds", s.lastFrameSeconds, kDelay);
    s.minSeconds = r.Float("minSeconds", s.minSeconds, kDelay);
    s.autoContinueSeconds = r.Float("autoContinueSeconds", s.autoContinueSeconds, kAuto);
    s.boostOpenDelay = r.Float("boostOpenDelay", s.boostOpenDelay, kDelay);
    return s;
}

}  // namespace game
