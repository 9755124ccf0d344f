#include "game/merge/merge_animation.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/chain/ball.h"

namespace game {

namespace {

engine::Vector3 Flat(engine::Vector3 p) {
    return {p.x, p.y, 0};
}

engine::Vector3 BodyPosition(const engine::WeakRef<engine::SpriteRenderer>& body) {
    return Flat(body->transform().Position());
}

}  // namespace

engine::Transform* MergeAnimation::TextOf(const engine::WeakRef<engine::GameObject>& text) const {
    engine::GameObject* o = text.Get();
    return o ? &o->transform() : nullptr;
}

void MergeAnimation::LaunchEffect(int initialBallIndex, const std::vector<Ball*>& balls,
                                  std::function<void()> onMergeMiddle, std::function<void()> end) {
    if (balls.empty()) {
        // Nothing to show, but the chain still waits for both calls.
        if (onMergeMiddle) onMergeMiddle();
        if (end) end();
        return;
    }
    int index = std::clamp(initialBallIndex, 0, static_cast<int>(balls.size()) - 1);
    engine::WeakRef<Ball> target(balls[static_cast<std::size_t>(index)]);
    end_ = std::move(end);
    MergeStart(balls, std::move(onMergeMiddle), [this, target] { MergeEnd(target.Get()); });
}

void MergeAnimation::MergeStart(const std::vector<Ball*>& merged, std::function<void()> middlePart,
                                std::function<void()> endPart) {
    StopAllRoutines();
    evolvedBalls.clear();
    group_.clear();
    for (Ball* b : merged) {
        Components_Step_1 c;
        if (b) {
            c.Renderer.Reset(b->BallRenderer());
            if (engine::Transform* t = b->BallText()) c.Text.Reset(&t->gameObject());
        }
        evolvedBalls.push_back(c);
        group_.emplace_back(b);
    }
    middlePart_ = std::move(middlePart);
    endPart_ = std::move(endPart);
    Step_1();
}

void MergeAnimation::Merge() {
    StopAllRoutines();
    middlePart_ = nullptr;
    endPart_ = nullptr;
    Step_1();
}

void MergeAnimation::Step_1() {
    stage_ = Stage::Flash;
    OriginalScaleX = 0;
    if (!evolvedBalls.empty()) {
        if (engine::Transform* t = TextOf(evolvedBalls.front().Text)) {
            OriginalScaleX = t->localScale.x;
        }
    }
    float seconds = kFlashSeconds * timeMultiplyer;
    stageTween_ = engine::Tween();
    for (std::size_t i = 0; i < evolvedBalls.size(); ++i) {
        const Components_Step_1& c = evolvedBalls[i];
        bool last = i + 1 == evolvedBalls.size();
        if (engine::SpriteRenderer* body = c.Renderer.Get()) {
            engine::Tween t =
                engine::Tweens::DoColor(*body, engine::Color::White(), seconds).SetLink(*this);
            if (last) stageTween_ = t.OnComplete([this] { Step_2(); });
        }
        if (engine::Transform* text = TextOf(c.Text)) {
            engine::Tweens::DoScaleX(*text, 0, seconds).SetLink(*this);
        }
    }
    // Without a last body to wait for, the flash still takes its time.
    if (!stageTween_.IsActive()) {
        stageTween_ = engine::Tweens::DelayedCall(seconds, [this] { Step_2(); }).SetLink(*this);
    }
}

void MergeAnimation::Step_2() {
    if (stage_ != Stage::Flash) return;
    stage_ = Stage::Line;
    stageTween_ = engine::Tween();

    engine::World& world = gameObject().world();
    DestroyLine();
    engine::GameObject* lineObject = world.CreateObject("Glow Line", &transform());
    auto* lr = lineObject->AddComponent<engine::LineRenderer>();
    lr->sprite = defaultLine;
    lr->startColor = engine::Color::White();
    lr->endColor = engine::Color::White();
    lr->SetWidth(kLineWidth, kLineWidth);
    lr->numCapVertices = kLineCapVertices;
    lr->sortingOrder = kLineOrder;
    lr->SetPositionCount(2);
    if (!evolvedBalls.empty()) {
        const auto& first = evolvedBalls.front().Renderer;
        const auto& last = evolvedBalls.back().Renderer;
        if (first) lr->SetPosition(0, BodyPosition(first));
        if (last) lr->SetPosition(1, BodyPosition(last));
        if (first && !last) lr->SetPosition(1, BodyPosition(first));
        if (last && !first) lr->SetPosition(0, BodyPosition(last));
    }
    line.Line.Reset(lr);

    for (const Components_Step_1& c : evolvedBalls) {
        if (engine::SpriteRenderer* body = c.Renderer.Get()) body->gameObject().SetActive(false);
    }
    bodiesHidden_ = true;
    StartRoutine(ShiftInOne());
}

engine::Routine MergeAnimation::ShiftInOne() {
    engine::WeakRef<engine::SpriteRenderer> first, last;
    if (!evolvedBalls.empty()) {
        first = evolvedBalls.front().Renderer;
        last = evolvedBalls.back().Renderer;
    }
    float t = 0;
    for (;;) {
        // Real time: the line runs while game time is stopped or eased.
        float step = shiftInOneSpeed > 0 ? shiftInOneSpeed * engine::Time::unscaledDeltaTime() : 1;
        t = std::min(1.0f, t + step);
        engine::LineRenderer* lr = line.Line.Get();
        if (first && last && lr) {
            engine::Vector3 from = BodyPosition(first);
            engine::Vector3 to = BodyPosition(last);
            lr->SetPosition(0, engine::Vector3::Lerp(from, to, t));
            lr->SetPosition(1, to);
        }
        engine::WaitRealSeconds frame(engine::Time::unscaledDeltaTime());
        co_await frame;
        if (t >= 1) break;
    }
    if (onFirstPartEnd) onFirstPartEnd();
    // Copies: a callback may launch this effect again and replace them.
    auto middle = middlePart_;
    auto endPart = endPart_;
    if (middle) middle();
    // The chain collapses the group on its next routine step after the middle call; one frame
    // later the result ball holds its new value and colours, which the last stage takes.
    engine::NextFrame collapsed;
    co_await collapsed;
    if (endPart) endPart();
}

void MergeAnimation::MergeEnd(Ball* result) {
    res = Components_Step_4{};
    if (result) {
        res.Renderer.Reset(result->BallRenderer());
        if (engine::Transform* t = result->BallText()) res.Text.Reset(&t->gameObject());
    }
    Step_3();
}

void MergeAnimation::Step_3() {
    stage_ = Stage::Return;
    engine::SpriteRenderer* body = res.Renderer.Get();
    if (!body) {
        // The result ball is gone: nothing to bring back, but the merge still ends.
        DestroyLine();
        FinishSecondPart();
        return;
    }
    engine::World& world = gameObject().world();
    engine::Color color = body->color;
    if (glow) {
        engine::GameObject* burst = world.Instantiate(glow, body->transform().Position(), 0);
        system.Reset(burst ? burst->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr);
    }
    if (engine::ParticleSystem* ps = system.Get()) {
        // The burst glows in the new value's colour; its fade (alpha keys) stays as authored.
        ps->colorOverLifetimeEnabled = true;
        ps->colorOverLifetime.SetColorKeys({{color, 0}, {color, 1}});
    }
    res.OriginalColor = color;
    res.OriginalScaleX = OriginalScaleX;
    body->gameObject().SetActive(true);
    DestroyLine();
    body->color = engine::Color::White();
    engine::Transform* text = TextOf(res.Text);
    if (text) text->localScale = {0, text->localScale.y, 0};
    if (engine::ParticleSystem* ps = system.Get()) ps->Play();

    float seconds = kReturnSeconds * timeMultiplyer;
    engine::Tweens::DoColor(*body, res.OriginalColor, seconds).SetLink(*this);
    if (text) {
        stageTween_ = engine::Tweens::DoScaleX(*text, OriginalScaleX, seconds)
                          .SetLink(*this)
                          .OnComplete([this] { FinishSecondPart(); });
    } else {
        stageTween_ =
            engine::Tweens::DelayedCall(seconds, [this] { FinishSecondPart(); }).SetLink(*this);
    }
}

void MergeAnimation::FinishSecondPart() {
    if (stage_ == Stage::Done) return;
    stage_ = Stage::Done;
    bodiesHidden_ = false;
    if (onSecondPartEnd) onSecondPartEnd();
    // Last: the chain may destroy this effect once it hears the end.
    auto end = std::move(end_);
    end_ = nullptr;
    if (end) end();
}

void MergeAnimation::Update() {
    // A stage tween whose ball died ends without its callback; move on regardless, so the
    // chain is never left waiting for the middle or the end.
    if (stage_ == Stage::Flash && !stageTween_.IsActive()) Step_2();
    if (stage_ == Stage::Return && !stageTween_.IsActive()) FinishSecondPart();

    engine::ParticleSystem* ps = system.Get();
    engine::SpriteRenderer* body = res.Renderer.Get();
    if (ps && body) ps->transform().SetPosition(body->transform().Position());
}

void MergeAnimation::DestroyLine() {
    if (engine::LineRenderer* lr = line.Line.Get()) gameObject().world().Destroy(&lr->gameObject());
    line.Line.Reset();
}

void MergeAnimation::OnDestroy() {
    DestroyLine();
    if (stage_ == Stage::Done || stage_ == Stage::Idle) return;
    // Cut short (the revive takes running effects away): the balls that stay in play get
    // their pictures back instead of staying hidden, white and without a number.
    for (std::size_t i = 0; i < group_.size(); ++i) {
        Ball* b = group_[i].Get();
        if (!b || b->gameObject().IsDestroying()) continue;
        if (bodiesHidden_ && i < evolvedBalls.size()) {
            if (engine::SpriteRenderer* body = evolvedBalls[i].Renderer.Get()) {
                body->gameObject().SetActive(true);
            }
        }
        b->Restore();
    }
}

}  // namespace game
