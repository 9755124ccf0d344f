#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class BandRenderer;
class BezierCurve;
class BezierPoint;
}  // namespace engine

namespace game {

/// Draws a path as a band when it starts: one band point per anchor, no hole markers.
class BandCurve : public engine::Component {
public:
    engine::WeakRef<engine::BezierCurve> levelCurve;  // the path to draw
    engine::WeakRef<engine::BandRenderer> band;       // the band renderer's spline owner
    float Height = 1;                                 // band height at every point

    void Start() override;

    /// Inserts band point `index` at `anchor`: its position, first handle as the left
    /// tangent and second handle as the right one (the band's curve is continuous through
    /// its points), converted into the band object's space.
    static void InsertAnchor(engine::BandRenderer& band, int index,
                             const engine::BezierPoint& anchor, float height);
};

}  // namespace game
