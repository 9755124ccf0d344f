#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "game/chain/game_mode_list.h"

namespace engine {
class BezierCurve;
}

namespace game {

class BallsMovementAndGenerator;
class LevelTarget;
class WayVisualBuild;

/// Picks the level's path and its look when it starts: the open or the closed way builder
/// first, then the path (the level's own one, or one of `curves` at random or in turn). The
/// chosen path is copied; the chain rides the copy's segmented version and the way builder
/// draws the copy.
///
/// Its Start must come before the chain owner's and the way builders' Starts, which read what
/// it sets: create it before them in the scene.
class LevelSetter : public engine::Component {
public:
    engine::WeakRef<LevelTarget> levelTarget;
    /// Paths to choose from; a level with its own path replaces the list with that path.
    std::vector<engine::WeakRef<engine::BezierCurve>> curves;
    engine::WeakRef<BallsMovementAndGenerator> generator;  // the chain owner
    engine::WeakRef<WayVisualBuild> closeWay;              // the closed path look
    engine::WeakRef<WayVisualBuild> openWay;               // the open path look
    /// Raised with the copy of the chosen path.
    engine::SceneEvent<engine::BezierCurve*> onApplyCurve;
    engine::SceneEvent<> onChooseClose;
    engine::SceneEvent<> onChooseOpen;
    engine::WeakRef<WayVisualBuild> way;  // the chosen look
    bool Sequence = false;                // take paths in turn instead of at random
    /// The next position in turn. Lives as long as the process; tests set it back to 0.
    static std::int32_t level;

    GameModeList Mode() const { return mode_; }
    void SetMode(GameModeList mode) { mode_ = mode; }

    /// Only writes "[LevelSetter] Accept Level Pack <val>" to the log.
    void InitLevelPack(std::int32_t val);

    /// The copy of the chosen path, once the setter has started (none without paths).
    engine::BezierCurve* AppliedCurve() const { return appliedCurve_.Get(); }
    /// The segmented chain path made from the copy (closed in Close mode).
    engine::BezierCurve* ChainCurve() const { return chainCurve_.Get(); }

    void Start() override;

private:
    void ChooseMode();
    /// The index into `curves` for this level, advancing the turn in sequence mode.
    int ChooseIndex(int count);

    GameModeList mode_ = GameModeList::Open;
    engine::WeakRef<engine::BezierCurve> appliedCurve_;
    engine::WeakRef<engine::BezierCurve> chainCurve_;
};

}  // namespace game
