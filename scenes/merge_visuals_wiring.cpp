#include "scenes/merge_visuals_wiring.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/chain/ball.h"
#include "game/chain/ball_values.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/game_config.h"
#include "game/merge/merge_effect_templates.h"
#include "game/merge/score_animations_control.h"

namespace scenes {

namespace {

constexpr float kPopupLift = 0.35f;  // the label starts just above the merged ball
// The field is 9 x 16 world units; a label kept this far in stays whole on screen, and one
// kept this low rises no further than the top bar.
constexpr float kPopupMaxX = 3.6f;
constexpr float kPopupMaxY = 6.2f;

// Where a scoring merge happened. The chain reports only the colour and value; its running
// merges are the balls still flagged, their targets the ones free to move. The one holding the
// reported value is this merge's (a default merge reports its target).
const game::Ball* MergedBall(const game::BallsMovementAndGenerator& chain, std::int32_t value) {
    const game::Ball* anyTarget = nullptr;
    for (const game::Ball* b : chain.Objects) {
        if (!b->inMerge || b->blockMovement) continue;
        if (b->CurrentValue() == value) return b;
        if (!anyTarget) anyTarget = b;
    }
    return anyTarget;
}

}  // namespace

void WireMergeVisuals(engine::World& world, game::BallsMovementAndGenerator& chain) {
    // Union merges take turns between the rotating and the ring effect.
    if (chain.mergeAnimationTemplates.size() < 2) chain.mergeAnimationTemplates.resize(2);
    if (chain.mergeAnimationTemplates[0].build == nullptr) {
        chain.mergeAnimationTemplates[0] = game::MergeEffectTemplates::Default();
    }
    auto unions = std::make_shared<int>(0);
    chain.mergeAnimationTemplates[1] = engine::Template("Union Effect", [unions](engine::World& w) {
        return (*unions)++ % 2 == 0 ? game::MergeEffectTemplates::BuildRotationUnion(w)
                                    : game::MergeEffectTemplates::BuildBoost(w);
    });

    engine::GameObject* popups = world.CreateObject("Score Animations");
    auto* control = popups->AddComponent<game::ScoreAnimationsControl>();
    control->scoreAnimationTemplate = game::MergeEffectTemplates::ScorePopup();

    const game::BallsMovementAndGenerator* owner = &chain;
    engine::WeakRef<game::ScoreAnimationsControl> pool(control);
    chain.onMergeColorAndScore.AddListener([owner, pool](engine::Color color, std::int32_t n) {
        game::ScoreAnimationsControl* c = pool.Get();
        if (!c) return;
        // The value's own colour: a union effect has already turned the reported ball white.
        if (owner->Config) {
            if (const game::DigitStruct* d = game::FindDigit(owner->Config->Digits, n)) {
                color = d->BlockColor;
            }
        }
        const game::Ball* at = MergedBall(*owner, n);
        const engine::SpriteRenderer* body = at ? at->BallRenderer() : nullptr;
        if (!body) {
            c->Launch(color, n);
            return;
        }
        engine::Vector3 p = body->transform().Position();
        c->Launch(
            color, n,
            {std::clamp(p.x, -kPopupMaxX, kPopupMaxX), std::min(p.y + kPopupLift, kPopupMaxY)});
    });
}

}  // namespace scenes
