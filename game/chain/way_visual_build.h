#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "game/chain/game_mode_list.h"

namespace engine {
class BandRenderer;
class BezierCurve;
class Transform;
}  // namespace engine

namespace game {

/// Draws the level's authored path as a band when it starts and, in open mode, puts a start
/// hole on its first anchor and an end hole on its last. It also turns the field queue so
/// that it faces along the path's first segment.
class WayVisualBuild : public engine::Component {
public:
    engine::WeakRef<engine::BezierCurve> LevelCurve;  // set by the level setter
    engine::WeakRef<engine::BandRenderer> Band;       // the band renderer's spline owner
    engine::Template Point;                           // hole marker, carries a Hole
    /// The level setter's Mode. The scene (later the level setter itself) writes it
    /// before this component starts.
    GameModeList mode = GameModeList::Open;
    float Height = 1;                         // band height at every point
    engine::Transform* fieldQueue = nullptr;  // the field queue's object; may be none

    void Start() override;
};

}  // namespace game
