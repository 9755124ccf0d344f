#include "game/level/level_setter.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/curve_segmentation.h"
#include "game/chain/way_visual_build.h"
#include "game/level/level_target.h"

namespace game {

std::int32_t LevelSetter::level = 0;

void LevelSetter::InitLevelPack(std::int32_t val) {
    engine::Log::Info("[LevelSetter] Accept Level Pack " + std::to_string(val));
}

void LevelSetter::ChooseMode() {
    switch (mode_) {
        case GameModeList::Open:
            if (WayVisualBuild* other = closeWay.Get()) other->gameObject().SetActive(false);
            way = openWay;
            if (WayVisualBuild* chosen = way.Get()) chosen->mode = mode_;
            onChooseOpen.Raise();
            break;
        case GameModeList::Close:
            if (WayVisualBuild* other = openWay.Get()) other->gameObject().SetActive(false);
            way = closeWay;
            if (WayVisualBuild* chosen = way.Get()) chosen->mode = mode_;
            onChooseClose.Raise();
            break;
        default:
            break;
    }
}

int LevelSetter::ChooseIndex(int count) {
    // Drawn in sequence mode too, so the run's later draws do not depend on the flag.
    int index = engine::Random::Range(0, count);
    if (!Sequence) return index;
    // The turn may point past a list that a level's own path cut down to one entry: it
    // goes round the list the level has.
    index = ((level % count) + count) % count;
    level = index + 1;
    if (level == count) level = 0;
    return index;
}

void LevelSetter::Start() {
    ChooseMode();

    LevelTarget* target = levelTarget.Get();
    engine::BezierCurve* own = target ? target->GetLevelCurve() : nullptr;
    if (own) curves = {engine::WeakRef<engine::BezierCurve>(own)};

    // A path destroyed since the scene was built is an empty slot: skip it.
    std::erase_if(curves, [](const engine::WeakRef<engine::BezierCurve>& c) { return !c; });
    if (curves.empty()) return;

    int index = ChooseIndex(static_cast<int>(curves.size()));
    engine::BezierCurve* source = curves[static_cast<std::size_t>(index)].Get();
    engine::BezierCurve* copy = source->Clone();
    curves[static_cast<std::size_t>(index)].Reset(copy);
    // The level's own path was loaded only to be copied.
    if (own) gameObject().world().Destroy(&own->gameObject());
    appliedCurve_.Reset(copy);

    engine::BezierCurve* chain =
        CurveSegmentation::CreateSegmentedCurve(*copy, mode_ == GameModeList::Close);
    chainCurve_.Reset(chain);
    if (BallsMovementAndGenerator* owner = generator.Get()) owner->SetCurve(chain);

    if (WayVisualBuild* chosen = way.Get()) chosen->LevelCurve.Reset(copy);
    onApplyCurve.Raise(copy);
}

}  // namespace game
