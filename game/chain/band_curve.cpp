/*
 * Copies a Bezier path into a band renderer once, at start, anchor by anchor in path order. Later
 * changes to the path are not picked up here.
 */
#include "game/chain/band_curve.h"

#include "engine/core/game_object.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"
#include "engine/render/band_renderer.h"

namespace game {

void BandCurve::InsertAnchor(engine::BandRenderer& band, int index,
                             const engine::BezierPoint& anchor, float height) {
    const engine::Transform& space = band.transform();
    engine::Vector3 position = anchor.position();
    engine::Vector3 local = space.InverseTransformPoint(position);
    engine::BandPoint p;
    p.position = local.XY();
    // Handles are offsets from the anchor, so the handle's tip is converted and the converted
    // anchor subtracted: the band's translation cancels out while its rotation and scale still
    // apply.
    p.leftTangent = (space.InverseTransformPoint(position + anchor.handle1) - local).XY();
    p.rightTangent = (space.InverseTransformPoint(position + anchor.handle2) - local).XY();
    p.height = height;
    band.InsertPointAt(index, p);
}

void BandCurve::Start() {
    engine::BandRenderer* renderer = band.Get();
    if (!renderer) return;
    renderer->SetEnabled(true);
    renderer->Clear();
    engine::BezierCurve* curve = levelCurve.Get();
    // The band is already cleared here, so without a path it stays enabled but empty.
    if (!curve) return;
    int n = curve->pointCount();
    for (int i = 0; i < n; ++i)
        InsertAnchor(*renderer, i, *curve->GetAnchor(i), Height);
}

}  // namespace game
