#include "game/bot/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/mathf.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "game/chain/ball.h"
#include "game/chain/ball_values.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/game_config.h"
#include "game/chain/portal.h"
#include "game/chain/underground.h"
#include "game/level/game_manager.h"
#include "game/level/level_params.h"
#include "game/level/level_target.h"
#include "game/shooting/connector.h"
#include "game/shooting/player_control_and_shooting.h"
#include "game/shooting/richochet.h"

namespace game {

namespace {

constexpr int kMaxFlightSteps = 120;  // two seconds of flight: far past any path
// From a merge's start to its middle, when the group collapses: the effect's flash and the
// glow line shrinking.
constexpr float kMergeMiddleSeconds = 0.23f;
constexpr std::int64_t kLongestFlightFrames = 90;  // no wait for a shot in flight past this
constexpr float kEdgeSkin = 0.01f;                 // the physics' polygon skin on walls and zones
constexpr float kFieldHalfWidth = 5.5f;            // past these the flight is over: the ball is
constexpr float kFieldHalfHeight = 9.0f;           // off the screen and gone

engine::Vector2 Rotate(engine::Vector2 v, float degrees) {
    float r = degrees * engine::Mathf::Deg2Rad;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float SegmentDistance(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
    engine::Vector2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    float t = len2 > 0 ? std::clamp(engine::Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return engine::Vector2::Distance(p, a + ab * t);
}

}  // namespace

AutoplayBot::Cascade AutoplayBot::Predict(std::vector<std::int32_t> v, int at, std::int32_t value,
                                          int merge, int boostReach) {
    Cascade out;
    at = std::clamp(at, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + at, value);
    auto differ = [&v](int a, int b) { return v[a] != v[b] && v[a] > 1 && v[b] > 1; };
    int k = at;
    while (out.merges < 64) {
        int n = static_cast<int>(v.size());
        int lo = k, hi = k, count = 1;
        // Towards the head first, then the tail: the chain's own order.
        while (lo - 1 >= 0 && count < merge && !differ(lo - 1, lo)) {
            --lo;
            ++count;
        }
        while (hi + 1 < n && count < merge && !differ(hi + 1, hi)) {
            ++hi;
            ++count;
        }
        if (count < merge || count < 2) break;
        int boost = -1;
        for (int i = lo; i <= hi && boost < 0; ++i)
            if (v[i] == 1) boost = i;
        std::int32_t most = 0;
        std::int32_t result = 0;
        int keep = hi;  // the rearmost ball of a plain group takes the sum
        if (boost >= 0) {
            lo = std::max(0, boost - boostReach);
            hi = std::min(n - 1, boost + boostReach);
            int p = 0;
            for (int i = lo; i <= hi; ++i) {
                most = std::max(most, v[i]);
                if (v[i] != 0) p += TruncatedLog2(v[i]);
                out.setsOffBoost = out.setsOffBoost || v[i] == 0;
            }
            result = p >= 31 ? std::numeric_limits<std::int32_t>::max() : (std::int32_t{1} << p);
            keep = boost;
        } else {
            std::int64_t sum = 0;
            for (int i = lo; i <= hi; ++i) {
                most = std::max(most, v[i]);
                sum += v[i];
                out.setsOffBoost = out.setsOffBoost || v[i] == 0;
            }
            result = static_cast<std::int32_t>(
                std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
        }
        if (result > most) out.made.push_back(result);
        v[keep] = result;
        v.erase(v.begin() + keep + 1, v.begin() + hi + 1);
        v.erase(v.begin() + lo, v.begin() + keep);
        k = lo;
        ++out.merges;
    }
    out.after = std::move(v);
    return out;
}

bool AutoplayBot::Missing(std::int32_t value) const {
    return std::find(missing_.begin(), missing_.end(), value) != missing_.end();
}

float AutoplayBot::Prospect(const std::vector<std::int32_t>& values) const {
    // The best a single matching shot could set going: a ladder of doubling neighbours
    // above a ball the shooter may be loaded with climbs one merge per rung.
    float best = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::int32_t v = values[i];
        if (std::find(shootable_.begin(), shootable_.end(), v) == shootable_.end()) continue;
        Cascade c = Predict(values, static_cast<int>(i), v, merge_, boostReach_);
        float p = weights.ladder * static_cast<float>(c.merges);
        for (std::int32_t m : c.made) {
            if (Missing(m)) {
                p += weights.ladderTarget;
                break;
            }
        }
        best = std::max(best, p);
    }
    return best;
}

const AutoplayBot::Landing& AutoplayBot::Land(int at, std::int32_t value) {
    Landing& l = landings_[static_cast<std::size_t>(at)];
    if (l.known) return l;
    l.known = true;
    Cascade c = Predict(values_, at, value, merge_, boostReach_);
    l.merges = c.merges;
    l.setsOffBoost = c.setsOffBoost;
    for (std::int32_t m : c.made)
        l.buildsTarget = l.buildsTarget || Missing(m);
    bool free = c.merges == 0 && at == static_cast<int>(values_.size());
    if (c.merges == 0) {
        l.rating = free ? weights.free : weights.wasted;
    } else {
        l.rating = weights.merge + weights.cascadeStep * static_cast<float>(c.merges - 1) +
                   (l.buildsTarget ? weights.targetBuilt : 0) +
                   (l.setsOffBoost ? weights.boostSetOff : 0);
    }
    // What it leaves for the next shots: a ladder built up, or one broken.
    if (weights.ladder != 0 || weights.ladderTarget != 0) l.rating += Prospect(c.after) - prospect_;
    return l;
}

bool AutoplayBot::Ready() const {
    PlayerControlAndShooting* s = shooter.Get();
    if (!s || !trace.Get() || !s->CurrentBall.Get() || GameManager::IsGameStopped) return false;
    BallsMovementAndGenerator* chain = BallsMovementAndGenerator::instance.Get();
    // The last shot lands first: its push would move every ball ahead of it mid-flight. A
    // ball still in the shooter was never fired, and one bouncing about for long is let be.
    Ball* f = fired_.Get();
    bool flying = f && f != s->CurrentBall.Get() && chain && chain->IndexOf(f) < 0 &&
                  engine::Time::frameCount() - firedFrame_ < kLongestFlightFrames;
    if (flying) return false;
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
    std::int64_t frame = engine::Time::frameCount();
    rates_.clear();
    std::unordered_map<std::int64_t, float> now;
    std::unordered_map<std::int64_t, std::int64_t> merging;
    if (chain) {
        for (Ball* b : chain->Objects) {
            std::int64_t id = b->GetInstanceID();
            float p = b->CurrentProgress();
            now[id] = p;
            if (auto it = lastProgress_.find(id); it != lastProgress_.end() && dt > 0)
                rates_[id] = (p - it->second) / dt;
            if (b->inMerge) {
                auto it = mergingSince_.find(id);
                merging[id] = it != mergingSince_.end() ? it->second : frame;
            }
        }
    }
    lastProgress_ = std::move(now);
    mergingSince_ = std::move(merging);
}

void AutoplayBot::Foretell() {
    // Each ball rolls on at the rate it had in the last frame; merges under way collapse at
    // their middle and pull the balls ahead of them back.
    BallsMovementAndGenerator* chain = BallsMovementAndGenerator::instance.Get();
    engine::BezierCurve* curve = chain ? chain->Curve() : nullptr;
    int n = static_cast<int>(balls_.size());
    float dt = engine::Time::fixedDeltaTime();
    std::int64_t frame = engine::Time::frameCount();
    std::vector<PendingMerge> merges;
    for (int i = 0; i < n;) {
        Ball* b = balls_[static_cast<std::size_t>(i)].ball;
        if (!b->inMerge) {
            ++i;
            continue;
        }
        int j = i;
        std::int64_t since = frame;
        while (j < n && balls_[static_cast<std::size_t>(j)].ball->inMerge) {
            auto it = mergingSince_.find(balls_[static_cast<std::size_t>(j)].ball->GetInstanceID());
            if (it != mergingSince_.end()) since = std::min(since, it->second);
            ++j;
        }
        float when = kMergeMiddleSeconds - static_cast<float>(frame - since) * dt;
        if (when > 0 && j - i >= 2) merges.push_back({when, i, j - 1});
        i = j;
    }
    float step = chain ? chain->Step : 0;
    // The finger moves, lets go, and the shot comes with the next frame's input.
    int delay = moveFrames + 1;
    ahead_.assign(kMaxFlightSteps + 1, {});
    present_.assign(kMaxFlightSteps + 1, {});
    for (int m = 0; m <= kMaxFlightSteps; ++m) {
        float t = leadTargets ? static_cast<float>(delay + m - 1) * dt : 0;
        std::vector<engine::Vector2>& at = ahead_[static_cast<std::size_t>(m)];
        std::vector<char>& here = present_[static_cast<std::size_t>(m)];
        at.resize(static_cast<std::size_t>(n));
        here.assign(static_cast<std::size_t>(n), 1);
        for (int i = 0; i < n; ++i) {
            Ball* b = balls_[static_cast<std::size_t>(i)].ball;
            float p = b->CurrentProgress();
            if (auto it = rates_.find(b->GetInstanceID()); it != rates_.end()) p += it->second * t;
            for (const PendingMerge& g : merges) {
                if (!leadTargets || g.when > t) continue;
                if (i < g.first) p -= step * static_cast<float>(g.last - g.first);
                if (i >= g.first && i < g.last) here[static_cast<std::size_t>(i)] = 0;
            }
            at[static_cast<std::size_t>(i)] =
                curve ? curve->GetPointAt(engine::Mathf::Clamp01(p)).XY()
                      : b->transform().Position().XY();
        }
    }
}

bool AutoplayBot::Look() {
    PlayerControlAndShooting* s = shooter.Get();
    BallsMovementAndGenerator* chain = BallsMovementAndGenerator::instance.Get();
    Ball* loaded = s ? s->CurrentBall.Get() : nullptr;
    if (!s || !chain || !loaded) return false;
    engine::World& world = gameObject().world();
    origin_ = s->transform().Position().XY();
    value_ = loaded->CurrentValue();
    // The press moves the loaded ball the hold distance towards the finger's world point,
    // which sits at the camera's depth: only the flat part of that move counts, in the
    // ball's parent's scale.
    start_ = loaded->transform().Position().XY();
    float scale = 1;
    if (engine::Transform* parent = loaded->transform().Parent()) {
        engine::Vector3 l = parent->LossyScale();
        scale = std::max(std::fabs(l.x), std::fabs(l.y));
    }
    engine::Camera* cam = s->Cam.Get();
    float depth = cam ? cam->transform().Position().z - s->transform().Position().z : 0;
    float reach = std::sqrt(pressDistance * pressDistance + depth * depth);
    hold_ = reach > 0 ? s->holdDistance * scale * pressDistance / reach : 0;

    values_.clear();
    balls_.clear();
    for (Ball* b : chain->Objects) {
        values_.push_back(b->CurrentValue());
        BallView v;
        v.ball = b;
        auto* circle = b->gameObject().GetComponent<engine::CircleCollider2D>();
        v.radius = circle ? circle->radius() : 0;
        // What the connector asks of a ball it may join.
        v.joinable = !b->inMerge && b->gameObject().layer == engine::Layers::Target;
        balls_.push_back(v);
    }
    walls_.clear();
    for (Richochet* r : world.FindObjectsOfType<Richochet>()) {
        const std::vector<engine::Vector2>& p = r->WorldPoints();
        // A longer polyline only bends the preview: real balls fly through it.
        if (p.size() != 2 || !r->enabled()) continue;
        walls_.push_back({p[0], p[1], r->normal, true});
    }
    portals_.clear();
    for (Portal* p : world.FindObjectsOfType<Portal>()) {
        engine::GameObject* exit = p->couplePortal.Get();
        auto* ring = p->gameObject().GetComponent<engine::CircleCollider2D>();
        if (!exit || !ring || !p->enabled()) continue;
        PortalView v;
        v.centre = p->transform().Position().XY();
        v.radius = ring->radius();
        v.exit = exit->transform().Position().XY();
        v.overrideDirection = p->overrideDirection;
        v.direction = p->direction.XY();
        portals_.push_back(v);
    }
    zones_.clear();
    for (Underground* u : world.FindObjectsOfType<Underground>()) {
        if (auto* c = u->gameObject().GetComponent<engine::Collider2D>()) zones_.push_back(c);
    }

    landings_.assign(values_.size() + 1, Landing{});
    merge_ = chain->Config ? chain->Config->General.BallsMerge : 2;
    boostReach_ = chain->BoostMergeCount;
    shootable_.clear();
    missing_.clear();
    if (LevelTarget* level = chain->levelTarget.Get()) {
        if (const LevelParams* p = level->CurrentParams()) {
            for (const auto& e : p->ShootBallsConditions)
                if (e.Probability > 0) shootable_.push_back(e.Value);
            const std::vector<std::int32_t>& got = level->gotBallValues;
            for (std::int32_t v : p->TargetBallsValues) {
                if (std::find(got.begin(), got.end(), v) == got.end()) missing_.push_back(v);
            }
        }
    }
    prospect_ = Prospect(values_);
    Foretell();
    return true;
}

AutoplayBot::Flight AutoplayBot::Fly(engine::Vector2 aim) const {
    // The physics in miniature: one fixed step at a time. A trigger's enter is found from
    // the positions before a step and heard after it, so every reaction (a bounce, a
    // portal, the connector's side rule) happens one step past the first touch.
    Flight f;
    PlayerControlAndShooting* s = shooter.Get();
    float speed = s && s->Config ? s->Config->Shooting.ShootForce : 0.0f;  // unit mass
    float dt = engine::Time::fixedDeltaTime();
    if (!s || speed <= 0 || dt <= 0) return f;
    const float r = Connector::kFlightRadius;
    engine::Vector2 u = aim.Normalized();
    engine::Vector2 p = start_ + u * hold_;  // where the press puts the ball
    engine::Vector2 v = u * speed;

    std::vector<char> inBall(balls_.size(), 0), inWall(walls_.size(), 0);
    std::vector<char> inPortal(portals_.size(), 0), inZone(zones_.size(), 0);
    std::vector<int> entered;
    for (int step = 1; step <= kMaxFlightSteps; ++step) {
        const std::vector<engine::Vector2>& where = ahead_[static_cast<std::size_t>(step)];
        const std::vector<char>& there = present_[static_cast<std::size_t>(step)];
        engine::Vector2 next = p + v * dt;
        int zonesIn = 0;
        for (std::size_t i = 0; i < zones_.size(); ++i) {
            engine::Collider2D* z = zones_[i];
            bool now = z->OverlapPoint(p) ||
                       engine::Vector2::Distance(z->ClosestPoint(p), p) < r + kEdgeSkin;
            inZone[i] = now;
            zonesIn += now ? 1 : 0;
        }
        for (std::size_t i = 0; i < walls_.size(); ++i) {
            const WallView& w = walls_[i];
            bool now = SegmentDistance(p, w.a, w.b) < r + kEdgeSkin;
            if (now && !inWall[i]) v = v - w.normal * (2 * engine::Vector2::Dot(v, w.normal));
            inWall[i] = now;
        }
        for (std::size_t i = 0; i < portals_.size(); ++i) {
            const PortalView& q = portals_[i];
            bool now = engine::Vector2::Distance(p, q.centre) < q.radius + r;
            if (now && !inPortal[i]) {
                next = q.exit;
                if (q.overrideDirection) v = q.direction * v.Magnitude();
            }
            inPortal[i] = now;
        }
        entered.clear();
        for (std::size_t i = 0; i < balls_.size(); ++i) {
            const BallView& b = balls_[i];
            bool now = there[i] && engine::Vector2::Distance(p, where[i]) < b.radius + r;
            if (now && !inBall[i]) entered.push_back(static_cast<int>(i));
            inBall[i] = now;
        }
        if (!entered.empty() && zonesIn == 0) {
            bool joinable = false;
            for (int i : entered)
                joinable = joinable || balls_[static_cast<std::size_t>(i)].joinable;
            if (!joinable) {
                f.unknown = true;  // a merging ball: the shot flies on, as foreseen below
            } else {
                // The connector, with the ball already moved on: of the balls it overlaps,
                // the one its flight reached first.
                int best = -1;
                float bestSince = -1;
                float speed2 = v.SqrMagnitude();
                for (std::size_t i = 0; i < balls_.size(); ++i) {
                    const BallView& b = balls_[i];
                    if (!b.joinable || !there[i]) continue;
                    engine::Vector2 c = where[i];
                    float reach = b.radius + r;
                    engine::Vector2 w = next - c;
                    if (w.SqrMagnitude() >= reach * reach) continue;
                    float wv = engine::Vector2::Dot(w, v);
                    float disc = wv * wv - speed2 * (w.SqrMagnitude() - reach * reach);
                    float since = (wv + std::sqrt(std::max(disc, 0.0f))) / speed2;
                    if (since > bestSince) {
                        bestSince = since;
                        best = static_cast<int>(i);
                    }
                }
                if (best < 0) best = entered.front();
                const BallView& b = balls_[static_cast<std::size_t>(best)];
                engine::Vector2 c = where[static_cast<std::size_t>(best)];
                engine::Vector2 d = next - c;
                if (d.Magnitude() > b.radius) d = d.Normalized() * b.radius;  // its closest point
                f.index = best;
                f.behind = Connector::SideIsLeft(d, b.ball->Direction, c);
                return f;
            }
        }
        p = next;
        if (std::fabs(p.x) > kFieldHalfWidth || std::fabs(p.y) > kFieldHalfHeight) break;
    }
    return f;
}

AutoplayBot::Outcome AutoplayBot::Foresee(engine::Vector2 aim) {
    Outcome o;
    if (!Look()) return o;
    Flight f = Fly(aim);
    if (f.index < 0) {
        o.free = !f.unknown;
        o.rating = f.unknown ? weights.unknown : weights.free;
        return o;
    }
    o.target.Reset(balls_[static_cast<std::size_t>(f.index)].ball);
    o.at = f.index + (f.behind ? 1 : 0);
    const Landing& l = Land(o.at, value_);
    o.merges = l.merges;
    o.buildsTarget = l.buildsTarget;
    o.setsOffBoost = l.setsOffBoost;
    o.free = l.merges == 0 && o.at == static_cast<int>(values_.size());
    o.rating = f.unknown ? std::min(l.rating, weights.unknown) : l.rating;
    return o;
}

AutoplayBot::Plan AutoplayBot::Choose() {
    Plan best;
    if (!Look()) return best;

    std::vector<engine::Vector2> aims;
    float step = fanStepDegrees > 0.1f ? fanStepDegrees : 0.1f;
    for (float a = -fanHalfAngle; a <= fanHalfAngle + 1e-3f; a += step)
        aims.push_back(Rotate({0, 1}, a));
    std::vector<Flight> flights;
    std::vector<float> ratings;
    flights.reserve(aims.size());
    ratings.reserve(aims.size());
    for (engine::Vector2 aim : aims) {
        Flight f = Fly(aim);
        float rating = f.unknown ? weights.unknown : weights.free;
        if (f.index >= 0) {
            float land = Land(f.index + (f.behind ? 1 : 0), value_).rating;
            rating = f.unknown ? std::min(land, weights.unknown) : land;
        }
        flights.push_back(f);
        ratings.push_back(rating);
    }

    // Each aim's rating averaged with its neighbours, weighted as the noise spreads a shot.
    int count = static_cast<int>(aims.size());
    float sigma = aimNoiseDegrees / step;
    int reach = robustAim && sigma > 0 ? static_cast<int>(std::ceil(2.5f * sigma)) : 0;
    std::vector<float> weight;
    for (int j = -reach; j <= reach; ++j) {
        float x = sigma > 0 ? static_cast<float>(j) / sigma : 0;
        weight.push_back(std::exp(-0.5f * x * x));
    }
    float bestScore = -std::numeric_limits<float>::infinity();
    int chosen = 0;
    for (int i = 0; i < count; ++i) {
        float sum = 0, total = 0;
        for (int j = -reach; j <= reach; ++j) {
            int k = i + j;
            if (k < 0 || k >= count) continue;
            float w = weight[static_cast<std::size_t>(j + reach)];
            sum += w * ratings[static_cast<std::size_t>(k)];
            total += w;
        }
        float score = total > 0 ? sum / total : 0;
        if (score > bestScore + 1e-4f) {
            bestScore = score;
            chosen = i;
        }
    }

    const Flight& f = flights[static_cast<std::size_t>(chosen)];
    best.direction = aims[static_cast<std::size_t>(chosen)];
    if (f.index >= 0) {
        int at = f.index + (f.behind ? 1 : 0);
        const Landing& l = Land(at, value_);
        best.target.Reset(balls_[static_cast<std::size_t>(f.index)].ball);
        best.at = at;
        best.matches = l.merges > 0 && !f.unknown;
        best.free = l.merges == 0 && at == static_cast<int>(values_.size());
    } else {
        best.free = !f.unknown;
    }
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
            ++(plan_.matches ? tally_.merging : plan_.free ? tally_.free : tally_.wasted);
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
            fired_.Reset(shooter.Get()->CurrentBall.Get());
            firedFrame_ = engine::Time::frameCount();
            seen_.Reset();
            phase_ = Phase::Waiting;
            return;
    }
}

}  // namespace game
