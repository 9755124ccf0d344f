#include "game/bot/flight_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "game/shooting/connector.h"

namespace game {

namespace {

constexpr float kEdgeSkin = 0.01f;  // the physics' polygon skin on walls and zones

// Plainly farther than `reach` from `q`, before taking a root; near misses go on to the
// exact test, so the answer never changes.
bool Far(engine::Vector2 p, engine::Vector2 q, float reach) {
    return (p - q).SqrMagnitude() > reach * reach * 1.001f + 1e-6f;
}

float SegmentDistance(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
    engine::Vector2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    float t = len2 > 0 ? std::clamp(engine::Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return engine::Vector2::Distance(p, a + ab * t);
}

}  // namespace

void FlightModel::Reset(engine::Vector2 start, float hold, float speed, float dt,
                        std::vector<Target> targets) {
    start_ = start;
    hold_ = hold;
    speed_ = speed;
    dt_ = dt;
    targets_ = std::move(targets);
    walls.clear();
    portals.clear();
    zones.clear();
    std::size_t n = targets_.size() * (kSteps + 1);
    at_.assign(n, {});
    present_.assign(n, 0);
    cellStart_.assign(kColumns * kRows + 1, 0);
    cellBalls_.clear();
}

int FlightModel::CellOf(engine::Vector2 p) const {
    // Clamped, so a ball off the field shares the border cells with the points near it.
    float x = (p.x + kHalfWidth) / kCell;
    float y = (p.y + kHalfHeight) / kCell;
    if (!(x > 0)) x = 0;  // NaN too
    if (!(y > 0)) y = 0;
    int cx = std::min(static_cast<int>(std::min(x, static_cast<float>(kColumns))), kColumns - 1);
    int cy = std::min(static_cast<int>(std::min(y, static_cast<float>(kRows))), kRows - 1);
    return cy * kColumns + cx;
}

void FlightModel::Index() {
    // Each ball goes into every cell its reach touches at some step of the flight.
    const int n = ballCount();
    std::vector<std::pair<int, int>> lo(static_cast<std::size_t>(n)), hi(lo.size());
    std::vector<char> seen(lo.size(), 0);
    for (int i = 0; i < n; ++i) {
        float reach =
            targets_[static_cast<std::size_t>(i)].radius + Connector::kFlightRadius + 0.01f;
        engine::Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        engine::Vector2 mx{-mn.x, -mn.y};
        for (int s = 1; s <= kSteps; ++s) {
            std::size_t k = Slot(s, i);
            if (!present_[k]) continue;
            engine::Vector2 p = at_[k];
            mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
            mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
            seen[static_cast<std::size_t>(i)] = 1;
        }
        if (!seen[static_cast<std::size_t>(i)]) continue;
        int a = CellOf({mn.x - reach, mn.y - reach});
        int b = CellOf({mx.x + reach, mx.y + reach});
        lo[static_cast<std::size_t>(i)] = {a % kColumns, a / kColumns};
        hi[static_cast<std::size_t>(i)] = {b % kColumns, b / kColumns};
    }
    auto each = [&](auto&& f) {
        for (int i = 0; i < n; ++i) {
            auto u = static_cast<std::size_t>(i);
            if (!seen[u]) continue;
            for (int y = lo[u].second; y <= hi[u].second; ++y)
                for (int x = lo[u].first; x <= hi[u].first; ++x)
                    f(y * kColumns + x, i);
        }
    };
    std::vector<int> count(static_cast<std::size_t>(kColumns * kRows), 0);
    each([&](int c, int) { ++count[static_cast<std::size_t>(c)]; });
    cellStart_.assign(count.size() + 1, 0);
    for (std::size_t c = 0; c < count.size(); ++c)
        cellStart_[c + 1] = cellStart_[c] + count[c];
    cellBalls_.assign(static_cast<std::size_t>(cellStart_.back()), 0);
    std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
    // Balls in rising index order within each cell: the first entered is the lowest index.
    each([&](int c, int i) {
        cellBalls_[static_cast<std::size_t>(fill[static_cast<std::size_t>(c)]++)] = i;
    });
}

FlightModel::Flight FlightModel::Fly(engine::Vector2 aim) const {
    // The physics in miniature: one fixed step at a time. A trigger's enter is found from
    // the positions before a step and heard after it, so every reaction (a bounce, a
    // portal, the connector's join) happens one step past the first touch; the bounce and
    // the join then rewind to the touch, as the connector does.
    Flight f;
    if (speed_ <= 0 || dt_ <= 0) return f;
    const float r = Connector::kFlightRadius;
    const std::size_t n = targets_.size();
    engine::Vector2 u = aim.Normalized();
    engine::Vector2 p = start_ + u * hold_;  // where the press puts the ball
    engine::Vector2 v = u * speed_;

    inBall_.assign(n, 0);
    inWall_.assign(walls.size(), 0);
    inPortal_.assign(portals.size(), 0);
    inside_.clear();
    engine::Vector2 prev = p;  // the position a step before p: the connector keeps a trail
    for (int step = 1; step <= kSteps; ++step) {
        engine::Vector2 next = p + v * dt_;
        engine::Vector2 last = p;  // p as the connector's trail keeps it
        bool teleported = false;
        int zonesIn = 0;
        for (const ZoneShape& z : zones)
            zonesIn += z.Touches(p, r + kEdgeSkin) ? 1 : 0;
        for (std::size_t i = 0; i < walls.size(); ++i) {
            const Wall& w = walls[i];
            const float reach = r + kEdgeSkin;
            bool beside =
                p.x < std::min(w.a.x, w.b.x) - reach || p.x > std::max(w.a.x, w.b.x) + reach ||
                p.y < std::min(w.a.y, w.b.y) - reach || p.y > std::max(w.a.y, w.b.y) + reach;
            bool now = !beside && SegmentDistance(p, w.a, w.b) < reach;
            if (now && !inWall_[i]) {
                // The bounce puts the ball and its trail back where it met the wall.
                next = Connector::BounceBack(next, v, w.a, w.normal, r);
                prev = Connector::BounceBack(prev, v, w.a, w.normal, r);
                last = Connector::BounceBack(last, v, w.a, w.normal, r);
                v = v - w.normal * (2 * engine::Vector2::Dot(v, w.normal));
                ++f.bounces;
            }
            inWall_[i] = now;
        }
        for (std::size_t i = 0; i < portals.size(); ++i) {
            const Portal& q = portals[i];
            bool now = !Far(p, q.centre, q.radius + r) &&
                       engine::Vector2::Distance(p, q.centre) < q.radius + r;
            if (now && !inPortal_[i]) {
                next = q.exit;
                teleported = true;  // the connector's trail starts over at the exit
                if (q.overrideDirection) v = q.direction * v.Magnitude();
                ++f.portals;
            }
            inPortal_[i] = now;
        }
        // Only the balls of this cell can touch the ball; all others are out of reach.
        entered_.clear();
        insideNext_.clear();
        int cell = CellOf(p);
        for (int k = cellStart_[static_cast<std::size_t>(cell)];
             k < cellStart_[static_cast<std::size_t>(cell) + 1]; ++k) {
            int i = cellBalls_[static_cast<std::size_t>(k)];
            auto ui = static_cast<std::size_t>(i);
            std::size_t slot = Slot(step, i);
            float reach = targets_[ui].radius + r;
            if (!present_[slot] || Far(p, at_[slot], reach) ||
                engine::Vector2::Distance(p, at_[slot]) >= reach)
                continue;
            insideNext_.push_back(i);
            if (!inBall_[ui]) entered_.push_back(i);
        }
        for (int i : inside_)
            inBall_[static_cast<std::size_t>(i)] = 0;
        for (int i : insideNext_)
            inBall_[static_cast<std::size_t>(i)] = 1;
        std::swap(inside_, insideNext_);

        if (!entered_.empty() && zonesIn == 0) {
            bool joinable = false;
            for (int i : entered_)
                joinable = joinable || targets_[static_cast<std::size_t>(i)].joinable;
            if (!joinable) {
                f.unknown = true;  // a merging ball: the shot flies on, as foreseen below
            } else {
                // The connector, with the ball already moved on: it rewinds the flight's last
                // pieces to where the circles first met, and of the balls the flight reached
                // takes the one it reached first (the ball heard, when none was).
                const engine::Vector2 flight[] = {prev, last, next};
                const int heard = entered_.front();
                int best = -1;
                Connector::Touch bestTouch;
                float bestAge = -1;
                // Every point of the three pieces lies within this of `next`: a ball plainly
                // farther than its reach plus this cannot have been touched.
                const float along = engine::Vector2::Distance(prev, last) +
                                    engine::Vector2::Distance(last, next) + 1e-3f;
                for (std::size_t ui = 0; ui < n; ++ui) {
                    const int i = static_cast<int>(ui);
                    const Target& b = targets_[ui];
                    if (!b.joinable || !present_[Slot(step, i)]) continue;
                    if (i != heard && Far(next, at_[Slot(step, i)], b.radius + r + along)) continue;
                    Connector::Touch t =
                        Connector::FirstTouchAlong(flight, at_[Slot(step, i)], b.radius + r);
                    if ((t.touched || i == heard) && t.age > bestAge) {
                        bestAge = t.age;
                        bestTouch = t;
                        best = i;
                    }
                }
                if (best < 0) {
                    best = heard;
                    bestTouch.at = next;
                }
                auto ub = static_cast<std::size_t>(best);
                const Target& b = targets_[ub];
                engine::Vector2 c = at_[Slot(step, best)];
                engine::Vector2 d = bestTouch.at - c;
                if (d.Magnitude() > b.radius) d = d.Normalized() * b.radius;  // its closest point
                f.index = best;
                f.behind = Connector::SideIsLeft(d, b.direction, c);
                return f;
            }
        }
        prev = teleported ? next : last;
        p = next;
        if (std::fabs(p.x) > kHalfWidth || std::fabs(p.y) > kHalfHeight) break;
    }
    return f;
}

}  // namespace game
