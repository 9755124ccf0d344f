#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace game {

class ScoreAnimation;

/// The pool of score pop-ups: a free (inactive) one plays each scoring merge; a new one is
/// made from the template only when every pop-up is busy.
class ScoreAnimationsControl : public engine::Component {
public:
    engine::Template scoreAnimationTemplate;
    /// Every pop-up made so far, as children of this object; an inactive one is free.
    std::vector<engine::WeakRef<ScoreAnimation>> scoreAnimations;

    /// Shows one pop-up at its template's start point.
    ScoreAnimation* Launch(engine::Color color, std::int32_t count);
    /// Shows one pop-up at `point` (the merge's place on the field).
    ScoreAnimation* Launch(engine::Color color, std::int32_t count, engine::Vector2 point);

private:
    ScoreAnimation* Take();
};

}  // namespace game
