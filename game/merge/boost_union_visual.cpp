/*
 * Plays a boost merge as timed tweens: neighbours converge on the target ring by ring, the merge
 * is signalled, then the target flashes and the end is signalled. LaunchEffect schedules all rings
 * at once and keeps the tween that closes the stage; its completion leads through LastRingEnd and
 * Flash to Finish. Update steps in when that tween or the target is gone. The balls are held
 * weakly, since they can die while the effect runs.
 */
#include "game/merge/boost_union_visual.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/tweens.h"
#include "game/chain/ball.h"
#include "game/chain/ball_values.h"
#include "game/chain/game_config.h"

namespace game {

namespace {

bool Alive(const Ball* b) {
    return b && !b->gameObject().IsDestroying();
}

}  // namespace

void BoostUnionVisual::LaunchEffect(int initialBallIndex, const std::vector<Ball*>& balls,
                                    std::function<void()> onMergeMiddle,
                                    std::function<void()> end) {
    signals_.Set(std::move(onMergeMiddle), std::move(end));
    if (balls.empty()) {
        // Nothing to show, but the chain still waits for both calls.
        signals_.End();
        return;
    }
    engine::World& world = gameObject().world();
    for (const auto& p : particles) {
        if (engine::ParticleSystem* ps = p.Get()) world.Destroy(&ps->gameObject());
    }
    particles.clear();
    gliders_.clear();

    int n = static_cast<int>(balls.size());
    // An out-of-range index lands on the nearest end: with 5 balls, 7 becomes 4 and -2 becomes 0.
    // The ball picked must not be null, while null neighbours are skipped below.
    int t = std::clamp(initialBallIndex, 0, n - 1);
    Ball* target = balls[static_cast<std::size_t>(t)];
    target_.Reset(target);
    targetNumber_ = NumberFade(target);
    engine::SpriteRenderer* targetBody = target->BallRenderer();
    // The body is what pulses, so its scale is the one to come back to.
    targetBaseScale = targetBody ? targetBody->transform().localScale.y : 1;
    // Read once, so the gliders head for one fixed point even if the target moves meanwhile.
    engine::Vector3 meet =
        targetBody ? targetBody->transform().Position() : target->transform().Position();
    stage_ = Stage::Rings;
    // The longer side sets the count: 5 balls with target 1 give max(1, 3) = 3 rings, namely balls
    // 0 and 2, then 3, then 4.
    rings_ = std::max(t, n - 1 - t);
    stageTween_ = engine::Tween();

    // Ring r closes at duration * r. At 0.35 s, ring 3 waits 0.7 s, then pulses up and back in two
    // halves of 0.175 s, ending at 1.05 s; its balls glide undelayed for the same 1.05 s and
    // arrive as the pulse ends.
    for (int r = 1; r <= rings_; ++r) {
        float delay = duration * static_cast<float>(r - 1);
        if (targetBody) {
            float s = targetBaseScale * kPulse;
            engine::Tween pulse =
                engine::Tweens::DoScale(targetBody->transform(), {s, s, 1}, duration * 0.5f)
                    .SetLoops(2, engine::LoopType::Yoyo)
                    .SetDelay(delay)
                    .SetLink(*this);
            if (r < rings_) {
                pulse.OnComplete([this, r] { RingEnd(r); });
            } else {
                // Only the last pulse becomes the stage tween; earlier ones just add a burst and
                // cannot trigger the merge.
                stageTween_ = pulse.OnComplete([this] { LastRingEnd(); });
            }
        }
        for (int i : {t - r, t + r}) {
            if (i < 0 || i >= n) continue;
            Ball* b = balls[static_cast<std::size_t>(i)];
            if (!b) continue;
            Glider g{engine::WeakRef<Ball>(b), {}, {}};
            if (engine::SpriteRenderer* body = b->BallRenderer()) {
                g.bodyAt = body->transform().localPosition;
                engine::Tweens::DoColor(*body, engine::Color::White(), duration * 0.5f)
                    .SetDelay(delay)
                    .SetLink(*this);
                engine::Tweens::DoMove(body->transform(), meet, duration * static_cast<float>(r))
                    .SetEase(engine::Ease::Linear)
                    .SetLink(*this);
            }
            if (engine::SpriteRenderer* glow = b->Glow.Get()) {
                g.glowAt = glow->transform().localPosition;
                engine::Tweens::DoMove(glow->transform(), meet, duration * static_cast<float>(r))
                    .SetEase(engine::Ease::Linear)
                    .SetLink(*this);
            }
            g.number = NumberFade(b);
            if (engine::TextRenderer* text = b->BallVisualText()) {
                NumberFade number = g.number;
                engine::Tweens::Value(1, 0, duration * 0.5f, [number](float a) { number.Set(a); })
                    .SetDelay(delay)
                    .SetTarget(*text)
                    .SetLink(*this);
            }
            gliders_.push_back(g);
        }
    }
    // These are the cases where the loop set no stage tween; without one, Update would close the
    // rings on its next call.
    if (rings_ == 0 || !targetBody) {
        // A lone target, or one without a body to pulse: the rings still take their time.
        stageTween_ =
            engine::Tweens::DelayedCall(duration * static_cast<float>(std::max(rings_, 1)), [this] {
                LastRingEnd();
            }).SetLink(*this);
    }
}

void BoostUnionVisual::RingEnd(int) {
    if (stage_ == Stage::Rings) Burst();
}

void BoostUnionVisual::LastRingEnd() {
    // Both the tween callback and Update can arrive here; the stage check keeps a late arrival
    // from signalling the merge again.
    if (stage_ != Stage::Rings) return;
    Burst();
    signals_.Middle();  // the chain merges now
    Flash();
}

void BoostUnionVisual::Burst() {
    Ball* target = target_.Get();
    if (!Alive(target) || !systemTemplate) return;
    engine::GameObject* o = gameObject().world().Instantiate(systemTemplate, &target->transform());
    auto* ps = o ? o->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
    if (!ps) return;
    o->transform().localScale = {particleLocalScale, particleLocalScale, particleLocalScale};
    engine::SpriteRenderer* body = target->BallRenderer();
    engine::Vector3 at = body ? body->transform().Position() : target->transform().Position();
    o->transform().SetPosition(at + engine::Vector3(xOffset, 0, 0));
    // Played only after scaling and placing: the union burst template has playOnAwake off and
    // simulates in world space, so particles emitted earlier would not follow the move.
    ps->Play();
    particles.emplace_back(ps);
}

void BoostUnionVisual::Flash() {
    stage_ = Stage::Flash;
    stageTween_ = engine::Tween();
    Ball* target = target_.Get();
    engine::SpriteRenderer* body = Alive(target) ? target->BallRenderer() : nullptr;
    if (!body) {
        Finish();
        return;
    }
    // White and back to the colour of whatever value the ball holds by then: the chain writes
    // the merged value after this call, so the colour to return to is read as it goes.
    engine::WeakRef<Ball> ref(target);
    NumberFade number(target);
    // k runs from 0 to 1 and back, each way taking half of duration. At k = 0.25 the body is a
    // quarter of the way to white and the number is set to 0.75; at the peak it is set to 0.
    stageTween_ = engine::Tweens::Value(
                      0, 1, duration * 0.5f,
                      [ref, number](float k) {
                          Ball* b = ref.Get();
                          if (!b) return;
                          engine::Color base = engine::Color::White();
                          if (b->Config) {
                              if (auto c = BallColors(b->Config->Digits, b->CurrentValue())) {
                                  base = c->BlockColor;
                              }
                          }
                          if (auto* body = b->BallRenderer()) {
                              body->color = engine::Color::Lerp(base, engine::Color::White(), k);
                          }
                          number.Set(1 - k);
                      })
                      .SetLoops(2, engine::LoopType::Yoyo)
                      .SetTarget(body->gameObject())
                      .SetLink(*this)
                      .OnComplete([this] { Finish(); });
}

void BoostUnionVisual::Finish() {
    if (stage_ == Stage::Done) return;
    // Set before End, because the callback may destroy this effect and OnDestroy must then find
    // nothing left to undo.
    stage_ = Stage::Done;
    signals_.End();
}

void BoostUnionVisual::Update() {
    // A tween whose ball died ends without its callback: move on regardless, so the chain is
    // never left waiting.
    if (stage_ == Stage::Rings && !Alive(target_.Get())) {
        // The target left the chain before the merge: the others stay in it and get their
        // pictures back; the chain still hears both calls.
        GiveLooksBack();
        Finish();
        return;
    }
    if (stageTween_.IsActive()) return;
    if (stage_ == Stage::Rings) LastRingEnd();
    if (stage_ == Stage::Flash) Finish();
}

// Undoes the pictures of surviving balls. Positions are restored locally, so a picture returns to
// its place under its parent even if that has moved since launch.
void BoostUnionVisual::GiveLooksBack() {
    for (const Glider& g : gliders_) {
        Ball* b = g.ball.Get();
        if (!Alive(b)) continue;
        // Comes first, or a running glide or fade would overwrite the values put back below.
        StopPictureTweens(*b);
        if (engine::SpriteRenderer* body = b->BallRenderer())
            body->transform().localPosition = g.bodyAt;
        if (engine::SpriteRenderer* glow = b->Glow.Get())
            glow->transform().localPosition = g.glowAt;
        b->Restore();
        g.number.Set(1);
    }
    Ball* target = target_.Get();
    if (!Alive(target)) return;
    StopPictureTweens(*target);
    if (engine::SpriteRenderer* body = target->BallRenderer()) {
        // The pulse may have been cut at up to 1.1 times the base scale. The target never glided,
        // so it needs no position back.
        body->transform().localScale = {targetBaseScale, targetBaseScale, 1};
    }
    target->Restore();
    targetNumber_.Set(1);
}

void BoostUnionVisual::OnDestroy() {
    // Idle means no ring was started, as after an empty launch on a fresh effect; Done means the
    // end was already signalled.
    if (stage_ == Stage::Idle || stage_ == Stage::Done) return;
    // Cut short: the balls that stay get their pictures back, and the chain its calls.
    stage_ = Stage::Done;
    GiveLooksBack();
    signals_.End();
}

}  // namespace game
