#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "game/merge/i_merge_animation.h"
#include "game/merge/merge_signals.h"
#include "game/merge/number_fade.h"

namespace game {

class Ball;
class RadialSprite;
class ShineSprite;

/// The rotating union effect, in four stages: the group turns white, the others collapse into
/// the target, radial slices spin and shrink around it (the merge happens when they stop),
/// and a shine spreads from it. One launch per object. The slices and the shine are children
/// of the effect object, which keeps to the target: they go with the effect however it ends.
class RotationUnionVisual : public engine::Component, public IMergeAnimation {
public:
    engine::Template radialSpriteTemplate;  // one slice (a RadialSprite)
    engine::Template shineTemplate;         // the final shine (a ShineSprite)
    float degrees = 450;                    // how far each slice turns
    float highlightDuration = 0.1f;         // seconds of the whitening
    float duration = 1;                     // seconds of the turning, and of the shine
    std::vector<engine::WeakRef<RadialSprite>> radialSprites;
    engine::WeakRef<ShineSprite> shine;
    bool used = false;  // set by the first launch

    static constexpr float kFirstSliceWidth = 3.2f;
    static constexpr float kSliceWidthStep = 2.1f;
    static constexpr float kChangeAt = 0.25f;  // of the turn, when a slice switches picture
    static constexpr float kShineAlpha = 0.5f;
    static constexpr float kShineScale = 5;

    enum class Stage { Idle, Highlight, Rotate, Shine, Done };
    Stage CurrentStage() const { return stage_; }

    void LaunchEffect(int initialBallIndex, const std::vector<Ball*>& balls,
                      std::function<void()> onMergeMiddle, std::function<void()> end) override;

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Swap();
    void RotateAndScale();
    void StartShine();
    void Finish();
    void DestroyPieces();
    void FollowTarget();
    void GiveLooksBack();

    MergeSignals signals_;
    Stage stage_ = Stage::Idle;
    std::vector<engine::WeakRef<Ball>> group_;
    std::vector<NumberFade> numbers_;  // in group order
    engine::WeakRef<Ball> target_;
    engine::Sprite targetIcon_;  // put back if the effect is cut short
    // The tween whose end moves the stage on; one that died with its ball ends silently, so
    // Update moves on when it is gone.
    engine::Tween stageTween_;
};

}  // namespace game
