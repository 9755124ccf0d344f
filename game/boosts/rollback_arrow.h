#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"

namespace engine {
class Transform;
}

namespace game {

/// On a roll-back ball: when it is used, an arrow slides backwards along the ball's way and
/// fades out. Once per ball.
class RollbackArrow : public engine::Component {
public:
    engine::Template arrowTemplate;  // makes an object with a sprite renderer
    float duration = 1;              // seconds the arrow slides and fades
    float offset = 0;                // world units above the ball's picture it starts
    float far = 1;                   // world units it slides
    engine::Sprite arrowSprite;      // replaces the template's sprite when set

    bool IsRollback() const { return isRollback_; }
    void SetIsRollback(bool v) { isRollback_ = v; }
    /// Sends the arrow, once, if the ball is a roll-back ball.
    void Launch();

    engine::Transform* ArrowTransform() const;
    bool WasLaunched() const { return wasLaunched_; }

private:
    engine::WeakRef<engine::GameObject> arrow_;
    bool isRollback_ = false;
    bool wasLaunched_ = false;
};

}  // namespace game
