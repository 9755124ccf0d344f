/*
 * Compares the aim path, the ghost and the drawn segments with geometry worked out by hand. SetUp
 * builds the field with an empty chain, and each test adds the walls and balls it needs.
 * DefinePoints gives the corners of a path, ShowTrace places the ghost at its end, and
 * OnHoldAndMove moves the ghost and draws one segment per straight piece. Objects destroyed or
 * moved in a test need a frame before the next check relies on the change.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/composite_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/render/line_renderer.h"
#include "game/chain/underground.h"
#include "game/shooting/richochet.h"
#include "game/shooting/trace_material.h"
#include "game/shooting/trace_target.h"

#include "tests/game/shooting/shooting_fixture.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing::ShootingFixture;

// From the launcher at 45 degrees x and y grow alike, so points before a bounce satisfy y = x - 6.
const engine::Ray2D kUpRight{{0, -6}, Vector2(1, 1).Normalized()};

struct TraceTest : ShootingFixture {
    void SetUp() override {
        Build();
        Frames(1);
    }
    // The layer puts the wall in the way of the aim, and Richochet makes the path turn there; the
    // post further down has the layer but no Richochet and adds no corner.
    engine::GameObject* Wall(std::vector<Vector2> points) {
        engine::GameObject* o = world.CreateObject("Wall");
        o->layer = engine::Layers::Target;
        o->AddComponent<engine::EdgeCollider2D>()->SetPoints(std::move(points));
        o->AddComponent<Richochet>();
        return o;
    }
    // This ball is not in the chain's list, yet the aim stops at it as at a chain ball.
    Ball* BallAt(Vector2 at) {
        Ball* b = NewBall(4);
        b->transform().SetPosition({at.x, at.y, 0});
        return b;
    }
};

void ExpectPoints(const std::vector<Vector3>& got, const std::vector<Vector2>& want) {
    // A failed ASSERT leaves only this function, not the calling test; here it keeps the loop from
    // reading past the end of `got`.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3f);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3f);
        EXPECT_EQ(got[i].z, 0);
    }
}

TEST_F(TraceTest, AnAimIntoNothingRunsTwentyUnitsWithTheGhostJustBeforeItsEnd) {
    trace->ShowTrace({4, engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1)}, kUpRight);
    Vector2 end = kUpRight.GetPoint(20);
    ExpectPoints(trace->DefinePoints(kUpRight), {kUpRight.origin, end});
    TraceTarget* ghost = trace->currentTarget.Get();
    ASSERT_NE(ghost, nullptr);
    Vector2 at = ghost->transform().Position().XY();
    EXPECT_NEAR(Vector2::Distance(at, end), 0.9f, 1e-3f);
    EXPECT_NEAR(Vector2::Distance(at, kUpRight.origin), 19.1f, 1e-3f);
    EXPECT_EQ(ghost->value->text, "4");
    EXPECT_TRUE(trace->lines.empty()) << "showing draws no segments";
}

TEST_F(TraceTest, PathsBounceOffWallsAndStopAtTheFirstBall) {
    // The circle (0.3) meets the wall x = 2 when its centre reaches x = 1.7, y = -4.3: the
    // path turns there, where the ball's centre turns.
    const Vector2 bounce{1.7f, -4.3f};
    // An upright wall turns only the sign of x. The rebound gets a full 20 units of its own, so it
    // ends near (-12.44, 9.84).
    const Vector2 back = Vector2(-1, 1).Normalized();
    struct Case {
        const char* what;
        std::vector<Vector2> wall;  // empty: none
        bool ballOnRebound;
        bool unknownInTheWay;
        std::vector<Vector2> want;
    };
    const std::vector<Case> cases = {
        {"one bounce, then nothing",
         {{2, -5}, {2, 5}},
         false,
         false,
         {kUpRight.origin, bounce, bounce + back * 20}},
        {"bounce, then a ball",
         {{2, -5}, {2, 5}},
         true,
         false,
         {kUpRight.origin, bounce, {0.2f + 0.55f * back.x, -2.8f + 0.55f * back.y}}},
        {"a bent wall bends the preview by its first piece",
         {{2, -5}, {2, 0}, {3, 4}},
         false,
         false,
         {kUpRight.origin, bounce, bounce + back * 20}},
        {"an unknown object ends it", {}, false, true, {kUpRight.origin, kUpRight.GetPoint(20)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one world, so whatever a case makes is collected here and removed before
        // the next one.
        std::vector<engine::GameObject*> made;
        if (!c.wall.empty()) made.push_back(Wall(c.wall));
        if (c.ballOnRebound)
            made.push_back(&BallAt({0.2f, -2.8f})->gameObject());  // on the rebound line
        if (c.unknownInTheWay) {
            engine::GameObject* post = world.CreateObject("Post");
            post->layer = engine::Layers::Target;
            // The post's centre (1, -5) lies right on the aim, 1.41 units from the launcher, but
            // the expected line still has its full 20 units: the post does not shorten it.
            post->transform().localPosition = {1, -5, 0};
            post->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
            made.push_back(post);
        }
        std::vector<Vector3> points = trace->DefinePoints(kUpRight);
        if (c.ballOnRebound) {
            // The hit point is on the ball's circle, facing the cast.
            ASSERT_EQ(points.size(), 3u);
            EXPECT_NE(trace->LastHitBall(), nullptr);
            // From the bounce at (1.7, -4.3), 1.5 left and 1.5 up leads to this centre, so the
            // ball is met head on, and 0.25 is its radius.
            Vector2 centre{0.2f, -2.8f};
            EXPECT_NEAR(Vector2::Distance(points[2].XY(), centre), 0.25f, 1e-3f);
            ExpectPoints({points[0], points[1]}, {c.want[0], c.want[1]});
        } else {
            ExpectPoints(points, c.want);
            EXPECT_EQ(trace->LastHitBall(), nullptr);
        }
        for (engine::GameObject* o : made) {
            // An object left on another layer would be missed by the next aim, so a finished path
            // must leave the layers as it found them.
            EXPECT_EQ(o->layer, engine::Layers::Target) << "walls are back on their layer";
            if (Ball* b = o->GetComponent<Ball>()) {
                b->ForceDestroy();  // the game's way: picture first, then the ball
            } else {
                world.Destroy(o);
            }
        }
        // Lets the removals take effect, so that the next case starts on an empty field.
        Frames(1);
    }
}

TEST_F(TraceTest, EachWallBouncesAPathOnceWithOneCastPerStraightPiece) {
    Wall({{2, -5}, {2, 8}});
    Wall({{-2, -5}, {-2, 8}});
    std::vector<Vector3> points = trace->DefinePoints(kUpRight);
    // Right wall, left wall, then straight through the right one, which it has bounced off.
    ASSERT_EQ(points.size(), 4u);
    // The second piece goes 3.4 left and up to (-1.7, -0.9). The third runs 20 units to x = 12.44
    // and crosses x = 2 at y = 2.8, well within the wall's height, so it does pass through the
    // right wall.
    EXPECT_NEAR(points[1].x, 1.7f, 1e-3f);
    EXPECT_NEAR(points[2].x, -1.7f, 1e-3f);
    EXPECT_GT(points[3].x, 10);
    EXPECT_EQ(trace->LastCastCount(), 3);
}

TEST_F(TraceTest, TheAimLooksThroughAnUndergroundZoneToTheBallBeyond) {
    engine::GameObject* zone = world.CreateObject("Underground");
    auto* box = zone->AddComponent<engine::CompositeCollider2D>();
    box->AddBox({0, -3}, {3, 1});
    box->SetIsTrigger(true);
    zone->AddComponent<Underground>();
    BallAt({0, 1});
    Frames(1);  // the zone starts: onto "Target"
    // The zone is on the layer the aim searches, so reaching the ball shows that the zone was
    // passed over and not merely out of the search.
    ASSERT_EQ(zone->layer, engine::Layers::Target);
    std::vector<Vector3> points = trace->DefinePoints({{0, -6}, {0, 1}});
    ASSERT_EQ(points.size(), 2u);
    // The ball's centre is at y = 1 and its radius is 0.25, so the contact is at 0.75.
    EXPECT_NEAR(points[1].y, 0.75f, 1e-3f);
    EXPECT_NE(trace->LastHitBall(), nullptr);
}

TEST_F(TraceTest, SegmentsAreRebuiltPerMoveAndHideClearsEverything) {
    trace->HideTrace();  // nothing shown: nothing happens
    Wall({{2, -5}, {2, 5}});
    trace->ShowTrace({}, kUpRight);
    trace->OnHoldAndMove(kUpRight);
    // One bounce gives three points and so two segments, each with two positions.
    ASSERT_EQ(trace->lines.size(), 2u);
    engine::LineRenderer* first = trace->lines[0].Get();
    EXPECT_EQ(first->gameObject().name, "Line");
    EXPECT_EQ(first->sortingOrder, 100);
    EXPECT_EQ(first->positionCount(), 2);
    EXPECT_EQ(first->sprite, trace->line->sprite);
    EXPECT_GT(first->tileLength, 0) << "tiled";
    EXPECT_EQ(&first->transform().Parent()->gameObject(), &trace->gameObject());

    trace->OnHoldAndMove({{0, -6}, {0, 1}});
    EXPECT_EQ(trace->lines.size(), 1u);
    Frames(1);
    std::vector<engine::LineRenderer*> drawn;
    // Without the second argument the search leaves out inactive objects. The spare segment is
    // kept for reuse, so this counts the lines still showing.
    trace->gameObject().GetComponentsInChildren(drawn);
    EXPECT_EQ(drawn.size(), 1u) << "the old segments are gone";

    // A weak reference can be read after the ghost is destroyed: it turns null where a raw pointer
    // would dangle.
    engine::WeakRef<TraceTarget> ghost(trace->currentTarget.Get());
    trace->HideTrace();
    Frames(1);
    EXPECT_EQ(ghost.Get(), nullptr);
    EXPECT_TRUE(trace->lines.empty());
    drawn.clear();
    trace->gameObject().GetComponentsInChildren(drawn);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(TraceTest, TheDashesScrollOnGameTime) {
    auto* material = trace->gameObject().GetComponent<TraceMaterial>();
    ASSERT_NE(material, nullptr);
    trace->OnHoldAndMove(kUpRight);
    // Zeroed after the first draw so that the count starts here: 20 frames are 1/3 s, and 0.5
    // after that means 1.5 per second. The texture offset is the same number with its sign turned.
    material->time = 0;
    Frames(20);  // a third of a second
    EXPECT_NEAR(material->time, 0.5f, 1e-3f);
    EXPECT_NEAR(trace->lines[0]->textureOffset, -0.5f, 1e-3f);
    EXPECT_NEAR(trace->line->textureOffset, -0.5f, 1e-3f);
    // Frames go on at a time scale of 0, but game time stands still, so ten more of them must add
    // nothing.
    world.time().timeScale = 0;
    Frames(10);
    EXPECT_NEAR(material->time, 0.5f, 1e-3f) << "still while play is paused";
}

// The shooter reports every move to OnHoldAndMove and then to ShowTrace with the same aim: the
// second follows the path only when the aim or the frame differs.
TEST_F(TraceTest, AMoveAndItsReportShareOnePathOnlyForOneAimInOneFrame) {
    engine::GameObject* wall = Wall({{2, -5}, {2, 5}});
    const engine::Ray2D up{{0, -6}, {0, 1}};
    trace->ShowTrace({}, up);
    // Reads the ghost afresh on each call, so the result is right even if the target object has
    // changed.
    auto ghostAt = [&] { return trace->currentTarget.Get()->transform().Position(); };
    Vector3 straight = ghostAt();
    trace->OnHoldAndMove(kUpRight);
    Vector3 bounced = ghostAt();
    // If the two aims gave the same ghost position, the comparisons below would prove nothing.
    ASSERT_FALSE(straight == bounced);
    trace->ShowTrace({}, kUpRight);
    EXPECT_TRUE(ghostAt() == bounced);
    trace->OnHoldAndMove(kUpRight);
    trace->ShowTrace({}, up);  // another aim
    EXPECT_TRUE(ghostAt() == straight);

    trace->OnHoldAndMove(kUpRight);
    // The wall now stands at x = 22, while 20 units along the aim reach only x = 14.14, so a
    // single cast finds nothing.
    wall->transform().localPosition = {20, 0, 0};
    // Without this frame the aim and the frame would both match the last path, and ShowTrace would
    // keep the old ghost.
    Frames(1);
    trace->ShowTrace({}, kUpRight);  // a later frame: the wall is gone from the path
    EXPECT_FALSE(ghostAt() == bounced);
    EXPECT_EQ(trace->LastCastCount(), 1);
}

// A held, moving finger redraws the path every frame: the segment objects are re-pointed,
// not destroyed and made again.
TEST_F(TraceTest, MovesReuseTheSegmentObjects) {
    Wall({{2, -5}, {2, 5}});
    trace->ShowTrace({}, kUpRight);
    trace->OnHoldAndMove(kUpRight);
    ASSERT_EQ(trace->lines.size(), 2u);
    std::vector<engine::LineRenderer*> first = {trace->lines[0].Get(), trace->lines[1].Get()};
    std::vector<engine::LineRenderer*> made;
    // Passing true counts inactive objects too, so spare segments are included in the number
    // compared at the end.
    trace->gameObject().GetComponentsInChildren(made, true);
    trace->OnHoldAndMove({{0, -6}, {0, 1}});  // one segment now
    trace->OnHoldAndMove(kUpRight);           // two again
    Frames(1);
    ASSERT_EQ(trace->lines.size(), 2u);
    std::vector<engine::LineRenderer*> again = {trace->lines[0].Get(), trace->lines[1].Get()};
    // Which object draws which segment may change between moves; sorting compares the two sets
    // regardless of order.
    std::sort(first.begin(), first.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, first) << "the same two objects";
    std::vector<engine::LineRenderer*> all;
    trace->gameObject().GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), made.size()) << "no more were made";
    // A reused segment must not keep old positions, so the start of the first and the end of the
    // last are checked against a newly followed path.
    ExpectPoints({trace->lines[0]->GetPosition(0), trace->lines[1]->GetPosition(1)},
                 {kUpRight.origin, trace->DefinePoints(kUpRight).back().XY()});
}

}  // namespace
}  // namespace game
