/*
 * Draws the level path at start: it turns the field queue by the direction from the first anchor
 * to the second, then walks the anchors once and adds each to the band. In Open mode the end
 * anchors also get markers, whose Hole is set as start or end.
 */
#include "game/chain/way_visual_build.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"
#include "engine/render/band_renderer.h"
#include "game/chain/band_curve.h"
#include "game/chain/hole.h"

namespace game {

namespace {
// Null when nothing was built or the marker has no Hole; in the second case the marker still stays
// in the scene.
Hole* PlaceMarker(engine::World& world, const engine::Template& marker, engine::Vector3 at) {
    engine::GameObject* obj = world.Instantiate(marker, at, 0);
    return obj ? obj->GetComponentInChildren<Hole>(true) : nullptr;
}
}  // namespace

void WayVisualBuild::Start() {
    engine::BandRenderer* band = Band.Get();
    // Cleared before the curve is checked, so a level without a curve shows an empty band.
    if (band) band->Clear();
    engine::BezierCurve* curve = LevelCurve.Get();
    if (!curve) return;

    int n = curve->pointCount();
    if (fieldQueue && n >= 2) {
        engine::Vector2 first = curve->GetAnchor(0)->position().XY();
        engine::Vector2 second = curve->GetAnchor(1)->position().XY();
        fieldQueue->Rotate(-engine::Vector2::Angle(engine::Vector2::Up(), second - first));
    }

    bool open = mode == GameModeList::Open;
    engine::World& world = gameObject().world();
    for (int i = 0; i < n; ++i) {
        const engine::BezierPoint& anchor = *curve->GetAnchor(i);
        if (i == 0 && open) {
            if (Hole* hole = PlaceMarker(world, Point, anchor.position())) hole->SetStart();
        }
        if (band) BandCurve::InsertAnchor(*band, i, anchor, Height);
        if (i == n - 1 && open) {
            if (Hole* hole = PlaceMarker(world, Point, anchor.position())) hole->SetEnd();
        }
    }
}

}  // namespace game
