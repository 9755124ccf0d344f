/*
 * Plays a merge on a group of balls in timed stages driven by tweens. LaunchEffect whitens the
 * balls, Swap hides all but the target and makes the slices, RotateAndScale turns and shrinks
 * them, StartShine spreads the shine and Finish clears up. A stage is moved on by the end of
 * stageTween_ or, when that tween is gone, by Update, so Swap, StartShine and Finish check stage_
 * before acting. The chain's two calls go through signals_, which drops repeats and keeps their
 * order whichever path ends the effect.
 */
#include "game/merge/rotation_union_visual.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/tweens.h"
#include "game/boosts/radial_sprite.h"
#include "game/chain/ball.h"
#include "game/chain/ball_values.h"
#include "game/merge/shine_sprite.h"

namespace game {

namespace {

void ShowBody(Ball& b, bool shown) {
    if (engine::SpriteRenderer* body = b.BallRenderer()) body->gameObject().SetActive(shown);
    if (engine::SpriteRenderer* glow = b.Glow.Get()) glow->gameObject().SetActive(shown);
}

// A ball already marked for destruction counts as gone, even while a pointer to it can still be
// had.
bool Alive(const Ball* b) {
    return b && !b->gameObject().IsDestroying();
}

}  // namespace

void RotationUnionVisual::LaunchEffect(int initialBallIndex, const std::vector<Ball*>& balls,
                                       std::function<void()> onMergeMiddle,
                                       std::function<void()> end) {
    signals_.Set(std::move(onMergeMiddle), std::move(end));
    if (used || balls.empty()) {
        // Played once already (or nothing to show): the chain still waits for both calls.
        signals_.End();
        return;
    }
    used = true;
    // An index outside the group is pulled to its nearest end: with 3 balls, 7 becomes 2 and -1
    // becomes 0.
    int t = std::clamp(initialBallIndex, 0, static_cast<int>(balls.size()) - 1);
    Ball* target = balls[static_cast<std::size_t>(t)];
    target_.Reset(target);
    group_.clear();
    numbers_.clear();
    for (Ball* b : balls) {
        group_.emplace_back(b);
        // Built before any number is hidden, because NumberFade reads the outline's authored alpha
        // when it is made. Both lists get an entry for each ball, null ones too, so one index
        // serves balls, group_ and numbers_.
        numbers_.emplace_back(b);
    }

    engine::Log::Info("Stage 1 Highlight");
    stage_ = Stage::Highlight;
    numbers_[static_cast<std::size_t>(t)].Set(0);
    if (engine::SpriteRenderer* icon = target->BallVisualIcon()) {
        // Kept before it is cleared, as GiveLooksBack needs it if the effect is cut short.
        targetIcon_ = icon->sprite;
        icon->sprite = engine::Sprite();
    }
    if (engine::SpriteRenderer* body = target->BallRenderer()) {
        // This handle is replaced further down, by another ball's tween or by the delayed call, so
        // the target's own whitening does not move the stage on.
        stageTween_ = engine::Tweens::DoColor(*body, engine::Color::White(), highlightDuration)
                          .SetLink(*this);
    }
    bool first = true;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        Ball* b = balls[i];
        if (b == target || !b) continue;
        numbers_[i].Set(0);
        engine::SpriteRenderer* body = b->BallRenderer();
        if (!body) continue;
        engine::Tween tw = engine::Tweens::DoColor(*body, engine::Color::White(), highlightDuration)
                               .SetDelay(highlightDuration * 0.5f)
                               .SetEase(engine::Ease::Linear)
                               .SetLink(*this);
        // One callback is enough, since these tweens share the same delay and length. With the
        // default 0.1 s they start at 0.05 s and end at 0.15 s, after the target has turned white.
        if (first) stageTween_ = tw.OnComplete([this] { Swap(); });
        first = false;
    }
    if (first) {
        // A group without other bodies still shows its whitening.
        stageTween_ =
            engine::Tweens::DelayedCall(highlightDuration, [this] { Swap(); }).SetLink(*this);
    }
}

void RotationUnionVisual::Swap() {
    // The tween's callback and Update can both lead here; the first to arrive changes the stage
    // and the later one stops.
    if (stage_ != Stage::Highlight) return;
    engine::Log::Info("Stage 2 Swap");
    Ball* target = target_.Get();
    std::ostringstream ids;
    for (std::size_t i = 0; i < group_.size(); ++i) {
        Ball* b = group_[i].Get();
        if (!b) continue;
        if (i > 0) ids << ' ';
        ids << b->gameObject().GetInstanceID();
        if (b != target) ShowBody(*b, false);
    }
    radialSprites.clear();
    engine::SpriteRenderer* body = Alive(target) ? target->BallRenderer() : nullptr;
    if (body && radialSpriteTemplate) {
        // Moves the effect onto the target before its children are made, so the slices start out
        // around the ball.
        FollowTarget();
        // One slice for every two balls, rounded down: 5 balls give 2 slices, 3.2 and 5.3 wide
        // before the slice's own scale. A single ball gives none, and RotateAndScale then goes
        // straight to the merge.
        int slices = static_cast<int>(group_.size()) / 2;
        for (int i = 0; i < slices; ++i) {
            engine::GameObject* o =
                gameObject().world().Instantiate(radialSpriteTemplate, &transform());
            auto* slice = o ? o->GetComponent<RadialSprite>() : nullptr;
            if (!slice) continue;
            o->transform().localPosition = {};
            o->transform().localScale = engine::Vector3::One();
            slice->SetUp();
            slice->SetSliceWidth(kFirstSliceWidth + kSliceWidthStep * static_cast<float>(i));
            radialSprites.emplace_back(slice);
        }
        engine::Log::Info(
            engine::Format("[Animate] Target {0}", target->gameObject().GetInstanceID()));
    }
    engine::Log::Info("[Animate] Balls " + ids.str());
    RotateAndScale();
}

void RotationUnionVisual::RotateAndScale() {
    engine::Log::Info("Stage 3 Rotate And Scale");
    stage_ = Stage::Rotate;
    // Drops the highlight's handle, so the check after the loop sees only a tween made for this
    // stage.
    stageTween_ = engine::Tween();
    for (const auto& ref : radialSprites) {
        RadialSprite* slice = ref.Get();
        if (!slice) continue;
        engine::Transform& t = slice->transform();
        // Each pass overwrites the handle, so the last slice's turn ends the stage; the others run
        // equally long. The default 450 degrees is one and a quarter turns.
        stageTween_ = engine::Tweens::DoLocalRotate(t, t.localRotation + degrees, duration)
                          .SetEase(engine::Ease::Linear)
                          .SetLink(*this);
        engine::Tweens::DoScale(t, 0.0f, duration).SetEase(engine::Ease::Linear).SetLink(*this);
        engine::WeakRef<RadialSprite> s(slice);
        // With the default duration of 1 s the picture changes at 0.25 s. The call holds a weak
        // reference and is linked to both slice and effect, so it does not outlive either.
        engine::Tweens::DelayedCall(duration * kChangeAt,
                                    [s] {
                                        if (RadialSprite* r = s.Get()) r->Change();
                                    })
            .SetLink(slice->gameObject())
            .SetLink(*this);
    }
    if (stageTween_.IsActive()) {
        stageTween_.OnComplete([this] {
            // Must come before StartShine, which then reads the target as the chain's merge call
            // left it.
            signals_.Middle();  // the chain merges now
            StartShine();
        });
    } else {
        signals_.Middle();
        StartShine();
    }
}

void RotationUnionVisual::StartShine() {
    if (stage_ != Stage::Rotate) return;
    engine::Log::Info("Stage 4 Shine");
    stage_ = Stage::Shine;
    stageTween_ = engine::Tween();
    Ball* target = target_.Get();
    engine::SpriteRenderer* body = Alive(target) ? target->BallRenderer() : nullptr;
    // Without a body to shine around, the effect ends at once and the chain still gets its end
    // call.
    if (!body) {
        Finish();
        return;
    }
    engine::Log::Info(engine::Format("[Animate] Target {0}", target->gameObject().GetInstanceID()));
    for (std::size_t i = 0; i < group_.size(); ++i) {
        // Brings back the number hidden at launch, for the target alone; the other balls' numbers
        // stay hidden.
        if (group_[i].Get() == target) numbers_[i].Set(1);
    }
    FollowTarget();
    engine::GameObject* o =
        shineTemplate ? gameObject().world().Instantiate(shineTemplate, &transform()) : nullptr;
    ShineSprite* s = o ? o->GetComponent<ShineSprite>() : nullptr;
    engine::SpriteRenderer* r = s ? s->Renderer.Get() : nullptr;
    shine.Reset(s);
    if (!r) {
        // With no shine to draw, the end call still comes after the same wait as with one.
        stageTween_ = engine::Tweens::DelayedCall(duration, [this] { Finish(); }).SetLink(*this);
        return;
    }
    o->transform().localPosition = {};
    o->transform().localScale = engine::Vector3::One();
    r->color.a = kShineAlpha;
    engine::Tweens::DoFade(*r, 0, duration).SetEase(engine::Ease::Linear).SetLink(*this);
    // Runs as long as the fade: the shine grows from 1 to 5 while its alpha drops from 0.5 to 0,
    // so it is invisible by the time Finish destroys it.
    stageTween_ = engine::Tweens::DoScale(o->transform(), kShineScale, duration)
                      .SetEase(engine::Ease::Linear)
                      .SetLink(*this)
                      .OnComplete([this] { Finish(); });
}

void RotationUnionVisual::Finish() {
    if (stage_ == Stage::Done) return;
    // Set before the end call, so that if the chain's code destroys this effect from there,
    // OnDestroy finds nothing left to do.
    stage_ = Stage::Done;
    signals_.End();
    DestroyPieces();
}

void RotationUnionVisual::FollowTarget() {
    Ball* target = target_.Get();
    engine::SpriteRenderer* body = Alive(target) ? target->BallRenderer() : nullptr;
    // With the target gone the effect stays where it last was.
    if (body) transform().SetPosition(body->transform().Position());
}

void RotationUnionVisual::LateUpdate() {
    FollowTarget();
}

void RotationUnionVisual::Update() {
    bool running = stage_ == Stage::Highlight || stage_ == Stage::Rotate || stage_ == Stage::Shine;
    if (running && !Alive(target_.Get())) {
        // The target left the chain: nothing left to show, but the chain still hears both,
        // and before the merge the others stay in it and need their pictures back.
        if (!signals_.MiddleDone()) GiveLooksBack();
        Finish();
        return;
    }
    // A stage tween whose ball died ends without its callback: move on regardless, so the
    // chain is never left waiting.
    if (stageTween_.IsActive()) return;
    switch (stage_) {
        case Stage::Highlight:
            Swap();
            break;
        case Stage::Rotate:
            // Repeats what the turn's callback would have done; if the middle call was already
            // made, this does nothing.
            signals_.Middle();
            StartShine();
            break;
        case Stage::Shine:
            Finish();
            break;
        default:
            break;
    }
}

void RotationUnionVisual::DestroyPieces() {
    engine::World& world = gameObject().world();
    for (const auto& ref : radialSprites) {
        if (RadialSprite* s = ref.Get()) world.Destroy(&s->gameObject());
    }
    radialSprites.clear();
    if (ShineSprite* s = shine.Get()) world.Destroy(&s->gameObject());
    shine.Reset();
}

void RotationUnionVisual::GiveLooksBack() {
    Ball* target = target_.Get();
    for (std::size_t i = 0; i < group_.size(); ++i) {
        Ball* b = group_[i].Get();
        if (!Alive(b)) continue;
        // Has to come first: a whitening tween still running would paint over the colours put back
        // below.
        StopPictureTweens(*b);
        ShowBody(*b, true);
        b->Restore();
        numbers_[i].Set(1);
        // Only a ball that still holds a boost value gets the saved icon back.
        if (b == target && IsBoostValue(b->CurrentValue())) {
            if (engine::SpriteRenderer* icon = b->BallVisualIcon()) icon->sprite = targetIcon_;
        }
    }
}

void RotationUnionVisual::OnDestroy() {
    // The slices and the shine are children of this object and go with it.
    if (stage_ == Stage::Idle || stage_ == Stage::Done) return;
    // Cut short: the balls that stay get their pictures back, and the chain its calls.
    stage_ = Stage::Done;
    // Done before the calls, so the chain's code finds the balls with their pictures already back.
    GiveLooksBack();
    signals_.End();
}

}  // namespace game
