/*
 * Pulses sprites towards a warning colour as the chain nears a loss. Each Update measures the
 * danger from 0 to 1, raises onDangerChanged when the state flips, and lets the danger set the
 * speed and depth of the pulse. The list pulses_ keeps each renderer with its calm colour, and
 * Paint blends from that colour, so Paint(0) puts it back.
 */
#include "game/level/danger_warning.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/render/sprite_renderer.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/game_config.h"
#include "game/chain/hole.h"
#include "game/chain/many_balls.h"

namespace game {

namespace {

constexpr float kTwoPi = 6.2831853f;

void CollectSprites(engine::Transform& t, std::vector<engine::SpriteRenderer*>& out) {
    if (auto* r = t.gameObject().GetComponent<engine::SpriteRenderer>()) out.push_back(r);
    for (engine::Transform* child : t.Children())
        CollectSprites(*child, out);
}

}  // namespace

// The colour at this moment is stored as the calm one, so a renderer has to be added while
// untinted. A second entry could record a tinted colour as calm, hence the duplicate check.
void DangerWarning::AddPulse(engine::SpriteRenderer* renderer) {
    if (!renderer) return;
    for (const Pulse& p : pulses_)
        if (p.renderer.Get() == renderer) return;
    pulses_.push_back({engine::WeakRef<engine::SpriteRenderer>(renderer), renderer->color});
}

float DangerWarning::MeasureDanger() const {
    const BallsMovementAndGenerator* c = chain.Get();
    if (!c || c->Objects.empty()) return 0;
    float danger = 0;
    // The head is the ball nearest the end hole; its distance there counts in spacings.
    const engine::BezierCurve* curve = c->Curve();
    const Ball* head = c->Objects.front();
    if (curve && head && c->Config && c->Config->General.BallOffset > 0 && warnSpacings > 0) {
        // With warnSpacings at 20 and 5 spacings left, the danger is 1 - 5 / 20 = 0.75; from 20
        // spacings upwards the head adds none.
        float spacings =
            (1 - head->CurrentProgress()) * curve->length() / c->Config->General.BallOffset;
        danger = std::max(danger, 1 - spacings / warnSpacings);
    }
    const ManyBalls* limit = manyBalls.Get();
    if (limit && limit->maxBallsCount > 0 && warnBalls > 0) {
        auto count = static_cast<int>(c->Objects.size());
        // With a limit of 100 and warnBalls at 20, danger starts above 80 balls, and 95 give 15 /
        // 20 = 0.75. The larger of the two measures counts.
        int calmBelow = limit->maxBallsCount - warnBalls;
        danger =
            std::max(danger, static_cast<float>(count - calmBelow) / static_cast<float>(warnBalls));
    }
    return std::clamp(danger, 0.0f, 1.0f);
}

void DangerWarning::Update() {
    // The search walks the world's objects, so it gives up after 30 updates when no end hole turns
    // up.
    if (pulseEndHole && !endHoleFound_ && searches_ < 30) {
        ++searches_;
        FindEndHole();
    }
    // Has to be read before the new measurement, or a change of state could not be noticed.
    bool was = InDanger();
    danger_ = MeasureDanger();
    if (!InDanger()) {
        phase_ = 0;
        if (was) {
            Paint(0);
            onDangerChanged.Invoke(false);
        }
        return;
    }
    if (!was) onDangerChanged.Invoke(true);
    float rate = calmPulseRate + (brinkPulseRate - calmPulseRate) * danger_;
    // Adding to the phase lets the rate change without a jump in the pulse; the wrap falls where
    // the cosine repeats, so it does not show.
    phase_ = std::fmod(phase_ + kTwoPi * rate * engine::Time::deltaTime(), kTwoPi);
    // Starts at calm and swells: the first pulse never jumps. Deeper as the loss nears.
    float wave = 0.5f - 0.5f * std::cos(phase_);
    // The peak grows with the danger: 0.725 at 0.5 and the full colour at 1.
    Paint((0.45f + 0.55f * danger_) * wave);
}

void DangerWarning::OnDestroy() {
    // The renderers can outlive this component and would otherwise keep their tint.
    Paint(0);
}

void DangerWarning::FindEndHole() {
    for (Hole* hole : gameObject().world().FindObjectsOfType<Hole>(true)) {
        if (!hole->IsEndPoint) continue;
        engine::GameObject* end = hole->endSprite.Get();
        if (!end) continue;
        std::vector<engine::SpriteRenderer*> sprites;
        CollectSprites(end->transform(), sprites);
        for (engine::SpriteRenderer* r : sprites)
            AddPulse(r);
        endHoleFound_ = true;
    }
}

void DangerWarning::Paint(float amount) {
    pulse_ = amount;
    for (Pulse& p : pulses_) {
        engine::SpriteRenderer* r = p.renderer.Get();
        if (!r) continue;
        // Taking the calm alpha keeps a translucent sprite as translucent while it pulses.
        engine::Color red = dangerColor.WithAlpha(p.calm.a);
        r->color = engine::Color::Lerp(p.calm, red, amount);
    }
}

}  // namespace game
