#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {

class BezierCurve;

/// One anchor of a Bezier path. The anchor is its object's world position; the two handles
/// are offsets from it (handle1 faces the previous anchor, handle2 the next one). A zero
/// handle makes the neighbouring segment lower its degree.
class BezierPoint : public Component {
public:
    Vector3 handle1;  // incoming handle, offset from the anchor
    Vector3 handle2;  // outgoing handle, offset from the anchor

    /// The path this point belongs to, or null once detached.
    BezierCurve* curve() const { return curve_.Get(); }

    /// World position of the anchor.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    /// World positions of the handle ends.
    Vector3 globalHandle1() const { return position() + handle1; }
    Vector3 globalHandle2() const { return position() + handle2; }

    void OnDestroy() override;

private:
    friend class BezierCurve;
    WeakRef<BezierCurve> curve_;
};

}  // namespace engine
