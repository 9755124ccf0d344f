#include "game/bot/autoplay_bot.h"

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/ray.h"
#include "engine/render/camera.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/game_config.h"
#include "game/level/game_manager.h"
#include "game/shooting/connector.h"
#include "game/shooting/player_control_and_shooting.h"
#include "game/shooting/trace.h"

namespace game {

namespace {

engine::Vector2 Rotate(engine::Vector2 v, float degrees) {
    float r = degrees * engine::Mathf::Deg2Rad;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// How many merges follow when `value` goes into the chain's values at `at`: the chain's
// default merge rule, run to the end of its cascade (boost merges are counted as sums).
int CascadeLength(std::vector<std::int32_t> v, int at, std::int32_t value, int merge) {
    v.insert(v.begin() + at, value);
    auto match = [&v](int a, int b) { return v[a] == v[b] || v[a] < 2 || v[b] < 2; };
    int k = at;
    int merges = 0;
    while (merges < 64) {
        int lo = k, hi = k, count = 1;
        while (lo - 1 >= 0 && count < merge && match(lo - 1, lo)) {
            --lo;
            ++count;
        }
        while (hi + 1 < static_cast<int>(v.size()) && count < merge && match(hi + 1, hi)) {
            ++hi;
            ++count;
        }
        if (count < merge) break;
        std::int32_t sum = 0;
        for (int i = lo; i <= hi; ++i)
            sum += v[i];
        // The rearmost ball of the group takes the sum; the others leave.
        v[hi] = sum;
        v.erase(v.begin() + lo, v.begin() + hi);
        k = lo;
        ++merges;
    }
    return merges;
}

float SignedAngle(engine::Vector2 from, engine::Vector2 to) {
    return std::atan2(from.x * to.y - from.y * to.x, engine::Vector2::Dot(from, to)) *
           engine::Mathf::Rad2Deg;
}

}  // namespace

bool AutoplayBot::Ready() const {
    PlayerControlAndShooting* s = shooter.Get();
    if (!s || !trace.Get() || !s->CurrentBall.Get() || GameManager::IsGameStopped) return false;
    BallsMovementAndGenerator* chain = BallsMovementAndGenerator::instance.Get();
    return !(chain && chain->InCascade) && s->Cam.Get();
}

engine::Vector2 AutoplayBot::ToScreen(engine::Vector2 world) const {
    PlayerControlAndShooting* s = shooter.Get();
    engine::Camera* cam = s ? s->Cam.Get() : nullptr;
    return cam ? cam->WorldToScreenPoint({world.x, world.y, 0}) : engine::Vector2{};
}

void AutoplayBot::RememberPositions() {
    BallsMovementAndGenerator* chain = BallsMovementAndGenerator::instance.Get();
    float dt = engine::Time::deltaTime();
    velocities_.clear();
    std::unordered_map<std::int64_t, engine::Vector2> now;
    if (chain) {
        for (Ball* b : chain->Objects) {
            engine::Vector2 p = b->transform().Position().XY();
            std::int64_t id = b->GetInstanceID();
            now[id] = p;
            if (auto it = lastPositions_.find(id); it != lastPositions_.end() && dt > 0)
                velocities_[id] = (p - it->second) / dt;
        }
    }
    lastPositions_ = std::move(now);
}

engine::Vector2 AutoplayBot::Lead(engine::Vector2 origin, engine::Vector2 direction,
                                  const Ball& target) {
    auto it = velocities_.find(target.GetInstanceID());
    PlayerControlAndShooting* s = shooter.Get();
    float speed = s && s->Config ? s->Config->Shooting.ShootForce : 0.0f;  // unit mass
    if (it == velocities_.end() || speed <= 0) return direction;
    engine::Vector2 now = target.transform().Position().XY();
    engine::Vector2 ahead = now;
    // Two rounds are plenty: the chain is far slower than the ball.
    for (int i = 0; i < 2; ++i) {
        float t = engine::Vector2::Distance(origin, ahead) / speed;
        ahead = now + it->second * t;
    }
    return Rotate(direction, SignedAngle(now - origin, ahead - origin)).Normalized();
}

AutoplayBot::Plan AutoplayBot::Choose() {
    Plan best;
    PlayerControlAndShooting* s = shooter.Get();
    Trace* t = trace.Get();
    BallsMovementAndGenerator* chain = BallsMovementAndGenerator::instance.Get();
    Ball* loaded = s ? s->CurrentBall.Get() : nullptr;
    if (!s || !t || !chain || !loaded) return best;
    engine::Vector2 origin = s->transform().Position().XY();
    std::int32_t value = loaded->CurrentValue();

    std::vector<engine::Vector2> aims;
    for (Ball* b : chain->Objects) {
        engine::Vector2 d = (b->transform().Position().XY() - origin).Normalized();
        if (!(d == engine::Vector2{})) aims.push_back(d);
    }
    float step = fanStepDegrees > 0.1f ? fanStepDegrees : 0.1f;
    for (float a = -fanHalfAngle; a <= fanHalfAngle + 1e-3f; a += step)
        aims.push_back(Rotate({0, 1}, a));

    std::vector<std::int32_t> values;
    for (Ball* b : chain->Objects)
        values.push_back(b->CurrentValue());
    int merge = s->Config ? s->Config->General.BallsMerge : 2;

    float bestScore = -1;
    bool bestDirect = false;
    for (engine::Vector2 aim : aims) {
        std::vector<engine::Vector3> points = t->DefinePoints({origin, aim});
        Ball* hit = t->LastHitBall();
        int index = hit ? chain->IndexOf(hit) : -1;
        if (index < 0 || hit->inMerge) continue;
        // Where the connector will put it: the side rule on the contact the path ends at.
        engine::Vector2 centre = hit->transform().Position().XY();
        bool behind = Connector::SideIsLeft(points.back().XY() - centre, hit->Direction, centre);
        int merges = CascadeLength(values, index + (behind ? 1 : 0), value, merge);
        float progress = hit->CurrentProgress();
        // Any merge beats a plain landing, a longer cascade a shorter one; then the head end
        // (most danger relieved) for merges, the tail end for the rest; a direct shot last.
        float score =
            merges > 0 ? 2.0f + static_cast<float>(merges) + 0.5f * progress : 1.0f - progress;
        bool direct = points.size() == 2;
        if (direct) score += 1e-3f;
        if (score > bestScore) {
            bestScore = score;
            bestDirect = direct;
            best.direction = aim;
            best.target.Reset(hit);
            best.matches = merges > 0;
        }
    }
    if (Ball* target = best.target.Get(); target && bestDirect && leadTargets)
        best.direction = Lead(origin, best.direction, *target);
    return best;
}

void AutoplayBot::Update() {
    RememberPositions();
    engine::Input& input = gameObject().world().input();
    switch (phase_) {
        case Phase::Waiting: {
            if (!Ready()) {
                seen_.Reset();
                return;
            }
            Ball* loaded = shooter.Get()->CurrentBall.Get();
            std::int64_t frame = engine::Time::frameCount();
            if (seen_.Get() != loaded) {
                // Its value comes in its first frame: look no earlier than the next one.
                seen_.Reset(loaded);
                seenFrame_ = frame;
                wait_ = thinkSeconds;
                return;
            }
            wait_ -= engine::Time::deltaTime();
            if (frame <= seenFrame_ || wait_ > 0) return;
            plan_ = Choose();
            engine::Vector2 dir = plan_.direction;
            if (aimNoiseDegrees > 0) {
                std::normal_distribution<float> noise(0, aimNoiseDegrees);
                dir = Rotate(dir, noise(engine::Random::Generator()));
            }
            engine::Vector2 origin = shooter.Get()->transform().Position().XY();
            pressPoint_ = origin + dir * pressDistance;
            aimPoint_ = origin + dir * aimDistance;
            input.PointerDown(ToScreen(pressPoint_));
            frame_ = 0;
            phase_ = moveFrames > 0 ? Phase::Moving : Phase::Releasing;
            return;
        }
        case Phase::Moving: {
            ++frame_;
            float k = static_cast<float>(frame_) / static_cast<float>(moveFrames);
            input.PointerMove(ToScreen(engine::Vector2::Lerp(pressPoint_, aimPoint_, k)));
            if (frame_ >= moveFrames) phase_ = Phase::Releasing;
            return;
        }
        case Phase::Releasing:
            // Always let go, even if play stopped meanwhile: a held finger slows the chain.
            input.PointerUp(ToScreen(aimPoint_));
            ++shots_;
            seen_.Reset();
            phase_ = Phase::Waiting;
            return;
    }
}

}  // namespace game
