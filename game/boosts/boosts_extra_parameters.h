#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "engine/render/sprite.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace game {

/// On every ball: the value the ball was last given, before it was clamped, so a boost ball
/// (stored 0) still knows its kind (-2, 0 or -1); shows the kind's icon instead of the number
/// and announces the boost's duration.
class BoostsExtraParameters : public engine::Component {
public:
    /// A boost kind's icon.
    struct BoostVisual {
        std::int32_t Value = 0;
        engine::Sprite Sprite;
    };

    /// Raised with every ball that becomes a boost outside the queues (the boosts tutorial).
    static engine::Notification<BoostsExtraParameters*> OnBoostAppear;

    std::vector<BoostVisual> boostVisuals;
    engine::WeakRef<engine::SpriteRenderer> ballVisual;  // the body
    engine::WeakRef<engine::SpriteRenderer> icon;
    engine::WeakRef<engine::TextRenderer> text;  // the number, hidden on a boost ball
    engine::SceneEvent<engine::Sprite> onBoostSetted;
    engine::SceneEvent<float> onBoostTimeSetted;
    engine::SceneEvent<> onNotBoostSetted;
    engine::SceneEvent<bool> isRollbackSetted;  // true for the roll-back kind (-1)
    bool isEnqued = false;                      // a waiting queue ball: no tutorial call

    std::int32_t BallValue() const { return ballValue_; }
    /// The ball's onValueSetted feeds every value it is given: a kind with a visual shows its
    /// icon and announces its duration, any other value clears the icon.
    void SetBallValue(std::int32_t v);
    /// Same as SetBallValue (the property's setter).
    void BallValue(std::int32_t v) { SetBallValue(v); }
    engine::SpriteRenderer* GetBallVisual() const { return ballVisual.Get(); }
    engine::SpriteRenderer* GetBallIcon() const { return icon.Get(); }

    /// Keeps a boost icon drawn just over the body, whose order the chain changes.
    void LateUpdate() override;

private:
    std::int32_t ballValue_ = 0;
};

}  // namespace game
