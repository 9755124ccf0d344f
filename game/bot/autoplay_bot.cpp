/*
 * Plays the shooter through simulated pointer input: it waits for a loaded ball, picks an aim,
 * presses, drags and lets go. Choose drives a turn: Look snapshots the chain and the level into
 * the flight model, Foretell places each ball along its coming track, a fan of aims is flown
 * through the model, and each ending is rated by simulating the merges it would start. Ball
 * indices run from the head and are shared by the snapshot, the model and the landing cache, so
 * they hold only until the next Look. Positions are recorded every frame, since the chain's speed
 * is read from two successive frames.
 */
#include "game/bot/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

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

// From a merge's start to its middle, when the group collapses: the effect's flash and the
// glow line shrinking.
constexpr float kMergeMiddleSeconds = 0.23f;
constexpr std::int64_t kLongestFlightFrames = 90;  // no wait for a shot in flight past this
constexpr int kForesightStride = 4;
constexpr int kTurnsPerLookup = 16;  // turns between two lookups of the level's geometry  // steps
                                     // between exact points of a ball's foreseen track

BotSkill& DefaultSkillSlot() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static BotSkill skill = BotSkill::Expert();
    return skill;
}

// Positive degrees turn counter-clockwise: {0, 1} turned by 90 becomes {-1, 0}.
engine::Vector2 Rotate(engine::Vector2 v, float degrees) {
    float r = degrees * engine::Mathf::Deg2Rad;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// Reaches only bots constructed afterwards: the constructor copies the skill, and a living bot
// keeps its own copy.
void AutoplayBot::SetDefaultSkill(const BotSkill& skill) {
    DefaultSkillSlot() = skill;
}

const BotSkill& AutoplayBot::DefaultSkill() {
    return DefaultSkillSlot();
}

AutoplayBot::AutoplayBot() {
    // Done at construction, so fields set on the bot later override the default skill.
    Apply(DefaultSkill());
}

void AutoplayBot::Start() {
    // From the run's seed without drawing from its generator; the level keeps the noise of
    // one level from repeating the last one's.
    constexpr std::uint32_t kSalt = 0x426f7421;
    // The same run seed and level give the same sequence of aim errors, so a run can be repeated.
    std::seed_seq seed{engine::Random::Seed(),
                       static_cast<std::uint32_t>(LevelTarget::CurrentLevel()), kSalt};
    noise_.seed(seed);
}

// Overwrites just the fields a skill carries; the fan's shape, the pointer distances and the
// remaining weights keep their values.
void AutoplayBot::Apply(const BotSkill& skill) {
    aimNoiseDegrees = skill.aimNoiseDegrees;
    thinkSeconds = skill.thinkSeconds;
    moveFrames = skill.moveFrames;
    leadTargets = skill.leadTargets;
    bankShots = skill.bankShots;
    weights.ladder = skill.ladder;
    weights.ladderTarget = skill.ladderTarget;
}

// Takes the values by copy because the cascade is played out in place; what remains of that copy
// becomes the chain after the shot.
AutoplayBot::Cascade AutoplayBot::Predict(std::vector<std::int32_t> values, int at,
                                          std::int32_t value, int merge, int boostReach) {
    Cascade out;
    RunCascade(values, at, value, merge, boostReach, out);
    out.after = std::move(values);
    return out;
}

// Plays the shot on `v` itself: insert the value, collapse the group around it, then look again
// around the result until nothing joins. With a merge size of 2, a 2 shot in at index 2 of {8, 4,
// 2} gives {8, 4, 2, 2}, {8, 4, 4}, {8, 8} and {16}: three merges, making 4, 8 and 16. `out.after`
// is left alone, so a caller may reuse one Cascade.
void AutoplayBot::RunCascade(std::vector<std::int32_t>& v, int at, std::int32_t value, int merge,
                             int boostReach, Cascade& out) {
    out.merges = 0;
    out.made.clear();
    out.setsOffBoost = false;
    // An index equal to the size is valid and puts the ball behind the last one.
    at = std::clamp(at, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + at, value);
    // Two balls differ only when both are above 1, so a boost (0 or below) or a 1 joins whatever
    // lies next to it.
    auto differ = [&v](int a, int b) { return v[a] != v[b] && v[a] > 1 && v[b] > 1; };
    int k = at;
    // The cap guarantees an end even if a collapse removes no ball, as happens around a 1 when the
    // boost reach is 0.
    while (out.merges < 64) {
        int n = static_cast<int>(v.size());
        int lo = k, hi = k, count = 1;
        // Towards the head first, then the tail: the chain's own order.
        while (lo - 1 >= 0 && count < merge && !differ(lo - 1, lo)) {
            --lo;
            ++count;
        }
        // Gets only the places the head side left: with a merge size of 2, one matching ball ahead
        // already fills the group.
        while (hi + 1 < n && count < merge && !differ(hi + 1, hi)) {
            ++hi;
            ++count;
        }
        // A group short of the merge size ends the cascade; the second test keeps a lone ball from
        // merging with itself when the size is 1 or less.
        if (count < merge || count < 2) break;
        int boost = -1;
        for (int i = lo; i <= hi && boost < 0; ++i)
            if (v[i] == 1) boost = i;
        std::int32_t most = 0;
        std::int32_t result = 0;
        int keep = hi;  // the rearmost ball of a plain group takes the sum
        if (boost >= 0) {
            // A 1 replaces the matched group by everything within reach on both sides, whether or
            // not the values match, cut at the chain's ends.
            lo = std::max(0, boost - boostReach);
            hi = std::min(n - 1, boost + boostReach);
            int p = 0;
            for (int i = lo; i <= hi; ++i) {
                most = std::max(most, v[i]);
                // Adding exponents multiplies the values: 4, 1 and 8 give 2 + 0 + 3 = 5, so the
                // result is 32. A 0 has no logarithm and is left out.
                if (v[i] != 0) p += TruncatedLog2(v[i]);
                out.setsOffBoost = out.setsOffBoost || v[i] == 0;
            }
            // Shifting by 31 or more would overflow the signed 32-bit value, so the result stops
            // at its maximum.
            result = p >= 31 ? std::numeric_limits<std::int32_t>::max() : (std::int32_t{1} << p);
            keep = boost;
        } else {
            // Summed in 64 bits, since several large balls can pass the 32-bit limit before the
            // result is capped.
            std::int64_t sum = 0;
            for (int i = lo; i <= hi; ++i) {
                most = std::max(most, v[i]);
                sum += v[i];
                out.setsOffBoost = out.setsOffBoost || v[i] == 0;
            }
            result = static_cast<std::int32_t>(
                std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
        }
        // Only a value above every member counts as made: 0 and 4 merge into 4, which builds
        // nothing new.
        if (result > most) out.made.push_back(result);
        v[keep] = result;
        // The rear part goes first: erasing in front of `keep` would shift the indices behind it.
        // Afterwards the result sits at `lo`, where the next search starts.
        v.erase(v.begin() + keep + 1, v.begin() + hi + 1);
        v.erase(v.begin() + lo, v.begin() + keep);
        k = lo;
        ++out.merges;
    }
}

bool AutoplayBot::Missing(std::int32_t value) const {
    return std::find(missing_.begin(), missing_.end(), value) != missing_.end();
}

// Tries, for each ball the shooter could match, a shot of the same value at its place, and returns
// the best score. Relies on the shootable and missing lists, the merge size and the boost reach
// that Look fills in.
float AutoplayBot::Prospect(const std::vector<std::int32_t>& values) const {
    if (weights.ladder == 0 && weights.ladderTarget == 0) return 0;
    // The best a single matching shot could set going: a ladder of doubling neighbours
    // above a ball the shooter may be loaded with climbs one merge per rung.
    float best = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::int32_t v = values[i];
        if (std::find(shootable_.begin(), shootable_.end(), v) == shootable_.end()) continue;
        // The cascade eats its input, so each try starts from a fresh copy; the buffers are kept
        // between tries to save allocations.
        scratch_.assign(values.begin(), values.end());
        Cascade& c = scratchCascade_;
        RunCascade(scratch_, static_cast<int>(i), v, merge_, boostReach_, c);
        float p = weights.ladder * static_cast<float>(c.merges);
        for (std::int32_t m : c.made) {
            if (Missing(m)) {
                p += weights.ladderTarget;
                // The target bonus counts once per try, however many missing values the cascade
                // makes.
                break;
            }
        }
        best = std::max(best, p);
    }
    return best;
}

// Rates a ball joining the chain at `at`, computing each place once per turn. The cache is keyed
// by place alone, so `value` must be the loaded ball's value throughout the turn; Look empties the
// cache.
const AutoplayBot::Landing& AutoplayBot::Land(int at, std::int32_t value) {
    Landing& l = landings_[static_cast<std::size_t>(at)];
    if (l.known) return l;
    l.known = true;
    Cascade c = Predict(values_, at, value, merge_, boostReach_);
    l.merges = c.merges;
    l.setsOffBoost = c.setsOffBoost;
    for (std::int32_t m : c.made)
        l.buildsTarget = l.buildsTarget || Missing(m);
    // Landing behind the last ball without a merge is rated as a free shot; the same miss between
    // two balls is a wasted one.
    bool free = c.merges == 0 && at == static_cast<int>(values_.size());
    if (c.merges == 0) {
        l.rating = free ? weights.free : weights.wasted;
    } else {
        // The first merge earns the base weight and each further one a cascade step, so three
        // merges give merge + 2 * cascadeStep before the bonuses.
        l.rating = weights.merge + weights.cascadeStep * static_cast<float>(c.merges - 1) +
                   (l.buildsTarget ? weights.targetBuilt : 0) +
                   (l.setsOffBoost ? weights.boostSetOff : 0);
    }
    // What it leaves for the next shots: a ladder built up, or one broken.
    if (weights.ladder != 0 || weights.ladderTarget != 0) l.rating += Prospect(c.after) - prospect_;
    return l;
}

// Holds the next shot back until it can be planned on a settled chain. A true result also vouches
// for the shooter and its loaded ball, which Update then uses without checking them.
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

const AutoplayBot::Seen* AutoplayBot::FindSeen(const std::vector<Seen>& frame, std::int64_t id,
                                               std::size_t hint) {
    // Balls keep their order along the chain: the one sought is nearly always at the hint.
    std::size_t n = frame.size();
    // The search starts at the hint and wraps round, so a wrong or too large hint costs time but
    // not the result. An empty frame skips the loop, and with it the modulo by zero. The returned
    // pointer is into `frame` and dies when that list is refilled.
    for (std::size_t k = 0; k < n; ++k) {
        const Seen& s = frame[(hint + k) % n];
        if (s.id == id) return &s;
    }
    return nullptr;
}

void AutoplayBot::RememberPositions() {
    BallsMovementAndGenerator* chain = BallsMovementAndGenerator::instance.Get();
    std::int64_t frame = engine::Time::frameCount();
    // Last frame's list becomes the earlier one, and the older buffer is reused for the new one.
    std::swap(before_, now_);
    now_.clear();
    nowDelta_ = engine::Time::deltaTime();
    if (!chain) return;
    for (Ball* b : chain->Objects) {
        Seen s{b->GetInstanceID(), b->CurrentProgress(), -1};
        if (b->inMerge) {
            const Seen* was = FindSeen(before_, s.id, now_.size());
            // Carries over the frame in which the merge was first seen, so its age keeps growing;
            // a ball that has just begun merging starts at this frame.
            s.mergingSince = was && was->mergingSince >= 0 ? was->mergingSince : frame;
        }
        now_.push_back(s);
    }
}

void AutoplayBot::Foretell() {
    // Each ball rolls on at the rate it had in the last frame; merges under way collapse at
    // their middle and pull the balls ahead of them back.
    BallsMovementAndGenerator* chain = BallsMovementAndGenerator::instance.Get();
    engine::BezierCurve* curve = chain ? chain->Curve() : nullptr;
    if (curve) path_.Take(*curve);
    int n = static_cast<int>(balls_.size());
    float dt = engine::Time::fixedDeltaTime();
    std::int64_t frame = engine::Time::frameCount();
    auto mergingSince = [this](const Ball& b, int i) {
        const Seen* s = FindSeen(now_, b.GetInstanceID(), static_cast<std::size_t>(i));
        return s ? s->mergingSince : -1;
    };
    std::vector<PendingMerge> merges;
    // Neighbouring balls in a merge are taken as one group, as old as its earliest member.
    for (int i = 0; i < n;) {
        Ball* b = balls_[static_cast<std::size_t>(i)].ball;
        if (!b->inMerge) {
            ++i;
            continue;
        }
        int j = i;
        std::int64_t since = frame;
        while (j < n && balls_[static_cast<std::size_t>(j)].ball->inMerge) {
            std::int64_t m = mergingSince(*balls_[static_cast<std::size_t>(j)].ball, j);
            if (m >= 0) since = std::min(since, m);
            ++j;
        }
        // Seconds left until the group collapses: seen 5 frames ago, with a fixed step of 0.02,
        // that is 0.23 - 0.10 = 0.13. A group already past its middle is not counted.
        float when = kMergeMiddleSeconds - static_cast<float>(frame - since) * dt;
        if (when > 0 && j - i >= 2) merges.push_back({when, i, j - 1});
        i = j;
    }
    float step = chain ? chain->Step : 0;
    // The finger moves, lets go, and the shot comes with the next frame's input.
    int delay = moveFrames + 1;
    for (int i = 0; i < n; ++i) {
        Ball* b = balls_[static_cast<std::size_t>(i)].ball;
        float p0 = b->CurrentProgress();
        float rate = 0;
        const Seen* now = FindSeen(now_, b->GetInstanceID(), static_cast<std::size_t>(i));
        const Seen* before =
            now ? FindSeen(before_, now->id, static_cast<std::size_t>(i)) : nullptr;
        // Without two sightings of the ball, or with no time between them, the rate stays 0 and
        // the ball is foreseen where it stands.
        if (now && before && nowDelta_ > 0) rate = (now->progress - before->progress) / nowDelta_;
        // Progress at step m of the flight; `passed` counts the merges collapsed by then.
        auto progressAt = [&](int m, bool& here, int& passed) {
            // Step 1 already lies `delay` frames ahead: with moveFrames at 3 it is 4 fixed steps
            // from now. Without leading, the time stays 0 and the balls are taken to stand still.
            float t = leadTargets ? static_cast<float>(delay + m - 1) * dt : 0;
            float p = p0 + rate * t;
            here = true;
            passed = 0;
            for (const PendingMerge& g : merges) {
                if (!leadTargets || g.when > t) continue;
                ++passed;
                // A collapse leaves one ball of the group, so the balls ahead drop back one step
                // for each ball lost: a group of 3 pulls them back by two steps. The rearmost
                // member stays; the others are gone from then on.
                if (i < g.first) p -= step * static_cast<float>(g.last - g.first);
                if (i >= g.first && i < g.last) here = false;
            }
            return p;
        };
        auto place = [&](float p) {
            return curve ? path_.At(engine::Mathf::Clamp01(p)) : b->transform().Position().XY();
        };
        // Exact every few steps; in between, where no merge collapses and the path does not
        // end, the ball moves evenly along a bit of path too short to bend.
        bool here0 = true;
        int passed0 = 0;
        float q0 = progressAt(1, here0, passed0);
        engine::Vector2 at0 = place(q0);
        model_.Place(1, i, at0, here0);
        for (int m0 = 1; m0 < FlightModel::kSteps;) {
            int m1 = std::min(m0 + kForesightStride, FlightModel::kSteps);
            bool here1 = true;
            int passed1 = 0;
            float q1 = progressAt(m1, here1, passed1);
            engine::Vector2 at1 = place(q1);
            // Interpolation holds only if both ends have seen the same collapses and lie on the
            // same side of each path end, where the clamped position stops moving. Otherwise the
            // steps between are computed one by one.
            bool even = passed1 == passed0 && (q0 <= 0) == (q1 <= 0) && (q0 >= 1) == (q1 >= 1);
            for (int m = m0 + 1; m < m1; ++m) {
                if (even) {
                    float k = static_cast<float>(m - m0) / static_cast<float>(m1 - m0);
                    model_.Place(m, i, engine::Vector2::Lerp(at0, at1, k), here0);
                } else {
                    bool here = true;
                    int passed = 0;
                    float q = progressAt(m, here, passed);
                    model_.Place(m, i, place(q), here);
                }
            }
            model_.Place(m1, i, at1, here1);
            m0 = m1;
            q0 = q1;
            at0 = at1;
            here0 = here1;
            passed0 = passed1;
        }
    }
}

// Takes the turn's snapshot, and must succeed before Land, Rate or the model is used. Fails
// without a shooter, a chain or a loaded ball.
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
    engine::Vector2 start = loaded->transform().Position().XY();
    float scale = 1;
    if (engine::Transform* parent = loaded->transform().Parent()) {
        engine::Vector3 l = parent->LossyScale();
        scale = std::max(std::fabs(l.x), std::fabs(l.y));
    }
    engine::Camera* cam = s->Cam.Get();
    float depth = cam ? cam->transform().Position().z - s->transform().Position().z : 0;
    float reach = std::sqrt(pressDistance * pressDistance + depth * depth);
    // The share of the hold that lies in the plane: a press distance of 3 and a depth of 4 give a
    // reach of 5, so 3/5 of the hold counts.
    float hold = reach > 0 ? s->holdDistance * scale * pressDistance / reach : 0;

    // The values, the views and the model's targets are filled in one pass and share one index,
    // which is how a flight's index leads back to a ball.
    values_.clear();
    balls_.clear();
    std::vector<FlightModel::Target> targets;
    for (Ball* b : chain->Objects) {
        values_.push_back(b->CurrentValue());
        BallView v;
        v.ball = b;
        auto* circle = b->gameObject().GetComponent<engine::CircleCollider2D>();
        v.radius = circle ? circle->radius() : 0;
        // What the connector asks of a ball it may join.
        v.joinable = !b->inMerge && b->gameObject().layer == engine::Layers::Target;
        balls_.push_back(v);
        targets.push_back({v.radius, v.joinable, b->Direction});
    }
    float speed = s->Config ? s->Config->Shooting.ShootForce : 0.0f;  // unit mass
    model_.Reset(start, hold, speed, engine::Time::fixedDeltaTime(), std::move(targets));
    // The level's walls, portals and zones come with the scene: look them up now and then,
    // not at every turn (it walks the whole world).
    auto gone = [](const auto& refs) {
        return std::any_of(refs.begin(), refs.end(), [](const auto& r) { return !r.Get(); });
    };
    // A dead reference forces a fresh lookup at once, so the loops below may dereference every
    // entry without a null check.
    if (turnsSinceLookup_ <= 0 || gone(walls_) || gone(portals_) || gone(zones_)) {
        walls_.clear();
        portals_.clear();
        zones_.clear();
        // Inactive ones too: each turn takes those that are there now.
        for (Richochet* r : world.FindObjectsOfType<Richochet>(true))
            walls_.emplace_back(r);
        for (Portal* p : world.FindObjectsOfType<Portal>(true))
            portals_.emplace_back(p);
        for (Underground* u : world.FindObjectsOfType<Underground>(true))
            zones_.emplace_back(u);
        turnsSinceLookup_ = kTurnsPerLookup;
    }
    --turnsSinceLookup_;
    auto there = [](const engine::Component& c) {
        return c.gameObject().activeInHierarchy() && !c.gameObject().IsDestroying();
    };
    for (const engine::WeakRef<Richochet>& ref : walls_) {
        Richochet* r = ref.Get();
        if (!there(*r) || !r->enabled()) continue;
        const std::vector<engine::Vector2>& p = r->WorldPoints();
        // A longer polyline only bends the preview: real balls fly through it.
        if (p.size() != 2) continue;
        model_.walls.push_back({p[0], p[1], r->normal});
    }
    for (const engine::WeakRef<Portal>& ref : portals_) {
        Portal* p = ref.Get();
        if (!there(*p)) continue;
        engine::GameObject* exit = p->couplePortal.Get();
        auto* ring = p->gameObject().GetComponent<engine::CircleCollider2D>();
        // A portal without an exit or a ring to enter by is left out of the model.
        if (!exit || !ring || !p->enabled()) continue;
        FlightModel::Portal v;
        v.centre = p->transform().Position().XY();
        v.radius = ring->radius();
        v.exit = exit->transform().Position().XY();
        v.overrideDirection = p->overrideDirection;
        v.direction = p->direction.XY();
        model_.portals.push_back(v);
    }
    for (const engine::WeakRef<Underground>& ref : zones_) {
        if (!there(*ref.Get())) continue;
        if (auto* c = ref.Get()->gameObject().GetComponent<engine::Collider2D>())
            model_.zones.emplace_back(*c);
    }

    // A chain of n balls has n + 1 places to join, counting the one behind the last ball.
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
                // Targets already reached no longer count, so building one again earns no bonus.
                if (std::find(got.begin(), got.end(), v) == got.end()) missing_.push_back(v);
            }
        }
    }
    // The baseline that Land subtracts, so a shot is credited only for the change it makes. It has
    // to follow the lists above, which it reads.
    prospect_ = Prospect(values_);
    Foretell();
    model_.Index();
    return true;
}

// Turns a flight's ending into a score; joining behind ball i means place i + 1.
float AutoplayBot::Rate(const Flight& f) {
    // A rebound it would not plan: it keeps clear of the walls.
    if (!bankShots && f.bounces > 0) return weights.wasted - 1;
    if (f.index < 0) return f.unknown ? weights.unknown : weights.free;
    float land = Land(f.index + (f.behind ? 1 : 0), value_).rating;
    // A doubtful flight is never worth more than the unknown weight, though a bad landing can
    // still make it worth less.
    return f.unknown ? std::min(land, weights.unknown) : land;
}

// Tells whether two flights would be rated the same. A rebound matters only when bank shots are
// ruled out, because only then does Rate look at it.
bool AutoplayBot::Alike(const Flight& a, const Flight& b) const {
    return a.index == b.index && a.behind == b.behind && a.unknown == b.unknown &&
           (bankShots || (a.bounces > 0) == (b.bounces > 0));
}

// Answers what a given aim would do, without pressing anything or touching the current plan. It
// takes a new snapshot, so landings from an earlier turn are gone.
AutoplayBot::Outcome AutoplayBot::Foresee(engine::Vector2 aim) {
    Outcome o;
    if (!Look()) return o;
    Flight f = model_.Fly(aim);
    o.banks = f.bounces > 0;
    if (f.index < 0) {
        o.free = !f.unknown;
        o.rating = Rate(f);
        return o;
    }
    o.target.Reset(balls_[static_cast<std::size_t>(f.index)].ball);
    o.at = f.index + (f.behind ? 1 : 0);
    const Landing& l = Land(o.at, value_);
    o.merges = l.merges;
    o.buildsTarget = l.buildsTarget;
    o.setsOffBoost = l.setsOffBoost;
    o.free = l.merges == 0 && o.at == static_cast<int>(values_.size());
    o.rating = Rate(f);
    return o;
}

AutoplayBot::Plan AutoplayBot::Choose() {
    Plan best;
    if (!Look()) return best;

    std::vector<engine::Vector2> aims;
    float step = fanStepDegrees > 0.1f ? fanStepDegrees : 0.1f;
    // The small margin keeps the last angle despite rounding in the sum. A half angle of 60 with a
    // step of 1 gives 121 aims; one of 0 still gives the straight shot, and the code below needs
    // at least one aim.
    for (float a = -fanHalfAngle; a <= fanHalfAngle + 1e-3f; a += step)
        aims.push_back(Rotate({0, 1}, a));
    int count = static_cast<int>(aims.size());
    flights_.assign(aims.size(), Flight{});
    flown_.assign(aims.size(), 0);
    flightsLastTurn_ = 0;
    auto fly = [&](int k) {
        auto u = static_cast<std::size_t>(k);
        // Neighbouring spans share an end, and this keeps it from being flown twice.
        if (flown_[u]) return;
        flights_[u] = model_.Fly(aims[u]);
        flown_[u] = 1;
        ++flightsLastTurn_;
    };
    // Between two aims that end alike, the aims between end alike too; else halve the gap.
    auto refine = [&](auto&& self, int lo, int hi) -> void {
        if (hi - lo <= 1) return;
        if (Alike(flights_[static_cast<std::size_t>(lo)], flights_[static_cast<std::size_t>(hi)])) {
            for (int k = lo + 1; k < hi; ++k)
                flights_[static_cast<std::size_t>(k)] = flights_[static_cast<std::size_t>(lo)];
            return;
        }
        int mid = (lo + hi) / 2;
        fly(mid);
        self(self, lo, mid);
        self(self, mid, hi);
    };
    // A wider stride costs fewer flights but lets a narrow gap between two alike ends go unseen.
    // With 121 aims and a stride of 8, 16 flights are enough if all end alike.
    int stride = std::max(1, coarseStride);
    fly(0);
    for (int lo = 0; lo < count - 1;) {
        int hi = std::min(lo + stride, count - 1);
        fly(hi);
        refine(refine, lo, hi);
        lo = hi;
    }
    std::vector<float> ratings;
    ratings.reserve(aims.size());
    for (const Flight& f : flights_)
        ratings.push_back(Rate(f));

    // Each aim's rating averaged with its neighbours, weighted as the noise spreads a shot.
    float sigma = aimNoiseDegrees / step;
    // Beyond 2.5 deviations a neighbour hardly weighs. Noise of 2 degrees with a step of 1 gives a
    // sigma of 2, a reach of 5 and 11 weights; without noise each aim is scored by its own rating
    // alone.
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
            // Neighbours outside the fan are dropped from the total as well, so the outermost aims
            // are not marked down for having fewer.
            if (k < 0 || k >= count) continue;
            float w = weight[static_cast<std::size_t>(j + reach)];
            sum += w * ratings[static_cast<std::size_t>(k)];
            total += w;
        }
        float score = total > 0 ? sum / total : 0;
        // Near ties keep the earlier aim, which is the one further right, so rounding in the
        // averages does not decide between equal aims.
        if (score > bestScore + 1e-4f) {
            bestScore = score;
            chosen = i;
        }
    }

    const Flight& f = flights_[static_cast<std::size_t>(chosen)];
    best.direction = aims[static_cast<std::size_t>(chosen)];
    best.banks = f.bounces > 0;
    if (f.index >= 0) {
        int at = f.index + (f.behind ? 1 : 0);
        const Landing& l = Land(at, value_);
        best.target.Reset(balls_[static_cast<std::size_t>(f.index)].ball);
        best.at = at;
        // A merge seen on a doubtful flight is not promised as a match.
        best.matches = l.merges > 0 && !f.unknown;
        best.free = l.merges == 0 && at == static_cast<int>(values_.size());
    } else {
        best.free = !f.unknown;
    }
    return best;
}

void AutoplayBot::Update() {
    // Comes before any early return: a skipped frame would leave the two lists further apart than
    // the single frame time they are divided by.
    RememberPositions();
    engine::Input& input = gameObject().world().input();
    switch (phase_) {
        case Phase::Waiting: {
            if (!Ready()) {
                // Forgetting the ball makes the thinking time start over once the bot is ready
                // again.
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
            // Counts what was planned, before the aim error is added, not what the shot achieves.
            ++(plan_.matches ? tally_.merging : plan_.free ? tally_.free : tally_.wasted);
            engine::Vector2 dir = plan_.direction;
            if (aimNoiseDegrees > 0) {
                std::normal_distribution<float> noise(0, aimNoiseDegrees);
                // The error is drawn once per shot, so the press and the release stay on one line
                // through the shooter.
                dir = Rotate(dir, noise(noise_));
            }
            engine::Vector2 origin = shooter.Get()->transform().Position().XY();
            pressPoint_ = origin + dir * pressDistance;
            aimPoint_ = origin + dir * aimDistance;
            input.PointerDown(ToScreen(pressPoint_));
            frame_ = 0;
            // With no frames to move, the drag is skipped, which also keeps its division away from
            // zero. The release still waits for the next update.
            phase_ = moveFrames > 0 ? Phase::Moving : Phase::Releasing;
            return;
        }
        case Phase::Moving: {
            ++frame_;
            // Four frames move the finger to 0.25, 0.5, 0.75 and 1 of the way, and the release
            // follows one update later.
            float k = static_cast<float>(frame_) / static_cast<float>(moveFrames);
            input.PointerMove(ToScreen(engine::Vector2::Lerp(pressPoint_, aimPoint_, k)));
            if (frame_ >= moveFrames) phase_ = Phase::Releasing;
            return;
        }
        case Phase::Releasing:
            // Always let go, even if play stopped meanwhile: a held finger slows the chain.
            input.PointerUp(ToScreen(aimPoint_));
            ++shots_;
            // Remembers the ball and the frame so that Ready can wait for it to land; a ball still
            // in the shooter counts there as not fired.
            fired_.Reset(shooter.Get()->CurrentBall.Get());
            firedFrame_ = engine::Time::frameCount();
            seen_.Reset();
            phase_ = Phase::Waiting;
            return;
    }
}

}  // namespace game
