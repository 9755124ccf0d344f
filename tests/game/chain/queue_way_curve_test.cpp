/*
 * Exercises a component that turns a band of points into a Bezier path and lines up the waiting
 * balls along it. The fixture wires one scene with a straight band 10 units long; the path is
 * built in the first stepped frame, so a test changes the scene first, steps once, and only then
 * calls Add or Remove. A ball's place is checked as its progress along the path, a fraction of the
 * whole length. The last test drives the component through the events of a real FieldQueue instead
 * of direct calls.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"
#include "engine/render/band_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/chain/field_queue.h"
#include "game/chain/game_config.h"
#include "game/chain/hole.h"
#include "game/chain/link_object_with_point.h"
#include "game/chain/queue_ball.h"
#include "game/chain/queue_way_curve.h"
#include "game/level/i_ball_value_getter.h"

namespace game {
namespace {

// A queue ball as the scene builds one: the exact point with its follower, and the picture.
engine::GameObject* BuildQueueBall(engine::World& w) {
    engine::GameObject* root = w.CreateObject("Queue Ball");
    auto* ball = root->AddComponent<QueueBall>();
    engine::GameObject* picture = w.CreateObject("Picture", &root->transform());
    ball->Renderer =
        w.CreateObject("Body", &picture->transform())->AddComponent<engine::SpriteRenderer>();
    ball->Text =
        w.CreateObject("Text", &picture->transform())->AddComponent<engine::TextRenderer>();
    // The follower takes the picture off the root during play, so from then on the picture no
    // longer goes with the root as its child; it is the follower that has to take it along.
    auto* follower = root->AddComponent<LinkObjectWithPoint>();
    follower->LinkPoint = root;
    follower->VisualObject = picture;
    return root;
}

// Members are initialised in the order they are declared, so world must stay above object and
// band, whose initialisers create things in it.
struct QueueWayCurveTest : ::testing::Test {
    engine::World world;
    GameConfig config;
    engine::GameObject* object = world.CreateObject("Field Queue Way");
    engine::BandRenderer* band = object->AddComponent<engine::BandRenderer>();
    QueueWayCurve* way = nullptr;
    int inits = 0;

    void SetUp() override {
        // Must come before the GetTemplate call below, which looks the template up by this name.
        world.RegisterTemplate("Queue Ball", BuildQueueBall);
        config.General.BallOffset = 0.5f;
        band->InsertPointAt(0, {{0, 0}, {}, {}, 1});
        band->InsertPointAt(1, {{10, 0}, {}, {}, 1});
        // The fields are filled in between BeginBuild and EndBuild, so the component is fully
        // wired before its first frame.
        world.BeginBuild();
        way = object->AddComponent<QueueWayCurve>();
        way->config = &config;
        way->shape = band;
        way->ballTemplate = world.GetTemplate("Queue Ball");
        way->startCurvePercent = 0.1f;
        // With the band 10 long, Step is 0.5 / 10 = 0.05, and this coefficient makes the push of
        // one Add or Remove 0.05 * 0.5 = 0.025.
        way->stepReduceCoefficient = 0.5f;
        way->onInit.AddListener([this] { ++inits; });
        world.EndBuild();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60);
    }
    std::vector<float> Progresses() const {
        std::vector<float> out;
        // A reference whose ball is gone gives -1, so a dead entry shows up as a wrong number in
        // the comparison and not as a null access.
        for (auto& b : way->queueBall)
            out.push_back(b ? b->CurrentProgress() : -1.0f);
        return out;
    }
};

TEST_F(QueueWayCurveTest, StartBuildsThePathFromTheBand) {
    object->transform().localPosition = {1, 2, 0};
    // Index 1 puts the new point between the two from SetUp, giving three anchors. It works this
    // late because the band is not read until the first frame.
    band->InsertPointAt(1, {{5, 0}, {-1, 0}, {1, 1}, 1});
    Frames(1);
    engine::BezierCurve* curve = way->curve.Get();
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->gameObject().name, "Queue Way");
    EXPECT_EQ(curve->transform().Parent(), &object->transform());
    EXPECT_EQ(curve->transform().localPosition, engine::Vector3::Zero());
    EXPECT_EQ(curve->resolution, 100);
    ASSERT_EQ(curve->pointCount(), 3);
    // Band points are local to the band: the path lies where the band is drawn.
    EXPECT_EQ(curve->GetAnchor(0)->position(), engine::Vector3(1, 2, 0));
    EXPECT_EQ(curve->GetAnchor(1)->position(), engine::Vector3(6, 2, 0));
    // Handles are offsets from their anchor, so moving the object by (1, 2) shifts the anchor from
    // (5, 0) to (6, 2) but leaves both handles as they were.
    EXPECT_EQ(curve->GetAnchor(1)->handle1, engine::Vector3(-1, 0, 0));
    EXPECT_EQ(curve->GetAnchor(1)->handle2, engine::Vector3(1, 1, 0));
    EXPECT_EQ(inits, 1);
}

TEST_F(QueueWayCurveTest, StepIsRoundedToFourDecimals) {
    struct Case {
        float end, offset, step;
    };
    // Step is the offset divided by the path length: 0.35 / 30 = 0.011667 becomes 0.0117, while
    // the first two cases already fit in four decimals. Each case gets a world of its own because
    // the path is built once, from the band as it is at the start.
    for (Case c : {Case{10, 0.5f, 0.05f}, Case{10, 0.35f, 0.035f}, Case{30, 0.35f, 0.0117f}}) {
        engine::World w;
        GameConfig cfg;
        cfg.General.BallOffset = c.offset;
        engine::GameObject* o = w.CreateObject("Way");
        auto* b = o->AddComponent<engine::BandRenderer>();
        b->InsertPointAt(0, {{0, 0}, {}, {}, 1});
        b->InsertPointAt(1, {{c.end, 0}, {}, {}, 1});
        w.BeginBuild();
        auto* q = o->AddComponent<QueueWayCurve>();
        q->config = &cfg;
        q->shape = b;
        w.EndBuild();
        w.Step(1.0f / 60);
        EXPECT_FLOAT_EQ(q->Step, c.step) << "length " << c.end << " offset " << c.offset;
    }
}

TEST_F(QueueWayCurveTest, SitsAtTheFirstStartHole) {
    // The end hole is created before the start hole, so code that simply took the first hole found
    // could land on (-3, -3) and fail here.
    auto* end = world.CreateObject("End")->AddComponent<Hole>();
    end->IsEndPoint = true;
    end->transform().localPosition = {-3, -3, 0};
    auto* start = world.CreateObject("Start")->AddComponent<Hole>();
    start->transform().localPosition = {1, 5, 0};
    way->useStartLevelCoordinates = true;
    way->zStartOffset = 2;
    Frames(1);
    // The object itself moves to the hole, with zStartOffset added to the hole's z of 0, and the
    // path is built from that new place, so its first anchor agrees.
    EXPECT_EQ(object->transform().Position(), engine::Vector3(1, 5, 2));
    EXPECT_EQ(way->curve->GetAnchor(0)->position(), engine::Vector3(1, 5, 2));
}

TEST_F(QueueWayCurveTest, AddPushesEveryShownBallOnByAFractionOfAStep) {
    Frames(1);
    ASSERT_FLOAT_EQ(way->Step, 0.05f);
    // Each ball enters at startCurvePercent, 0.1, and pushes the ones before it on by 0.025. After
    // these three calls the progresses are 0.15, 0.125 and 0.1, oldest first.
    way->Add(2);
    way->Add(4);
    way->Add(128);
    std::vector<float> before = Progresses();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_FLOAT_EQ(before[2], 0.1f);

    way->Add(8);
    std::vector<float> after = Progresses();
    ASSERT_EQ(after.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(after[i], before[i] + 0.025f) << i;
    EXPECT_FLOAT_EQ(after[3], 0.1f);

    QueueBall* newest = way->queueBall.back().Get();
    EXPECT_EQ(newest->CurrentValue(), 8);
    EXPECT_EQ(newest->BezierCurve(), way->curve.Get());
    // Progress 0.1 on a straight path of length 10 is x = 1.
    EXPECT_EQ(newest->transform().Position(), engine::Vector3(1, 0, 0));
    EXPECT_EQ(
        way->queueBall[2]->BallText()->gameObject().GetComponent<engine::TextRenderer>()->text,
        "128");
}

TEST_F(QueueWayCurveTest, RemoveMovesTheOldestOnAndDestroysItATenthOfASecondLater) {
    Frames(1);
    way->Add(2);
    way->Add(4);
    engine::WeakRef<QueueBall> oldest = way->queueBall.front();
    // The renderer sits on the body, whose parent is the picture. A weak reference lets the test
    // ask later whether the picture is gone.
    engine::WeakRef<engine::GameObject> picture =
        &oldest->BallRenderer()->transform().Parent()->gameObject();
    Frames(1);  // the follower has detached the picture
    // The oldest ball stands at 0.1 + 0.025 = 0.125 after the second Add, so Remove should take it
    // to 0.15.
    float at = oldest->CurrentProgress();

    way->Remove();
    // The ball leaves the list at once, although its object lives on for a moment; an Add in
    // between no longer touches it.
    ASSERT_EQ(way->queueBall.size(), 1u);
    EXPECT_EQ(way->queueBall.front()->CurrentValue(), 4);
    EXPECT_FLOAT_EQ(oldest->CurrentProgress(), at + 0.025f);
    EXPECT_FLOAT_EQ(way->queueBall.front()->CurrentProgress(), 0.1f) << "the others stay";

    Frames(5);  // 0.083 s
    EXPECT_TRUE(oldest);
    Frames(2);  // 0.117 s
    EXPECT_FALSE(oldest);
    EXPECT_FALSE(picture) << "destroyed through the follower";

    // Nothing to remove, or a ball that has already gone: no harm.
    way->Remove();
    // The call above took the ball with value 4, so this one meets an empty list.
    way->Remove();
    EXPECT_TRUE(way->queueBall.empty());
}

TEST_F(QueueWayCurveTest, ShowsAWiredQueue) {
    // Gives 4, 8, 16 and so on from one shared counter. No two values are alike, so a ball shown
    // in the wrong place cannot match by chance.
    struct Doubling : IBallValueGetter {
        std::int32_t next = 2;
        std::int32_t GetShootBallValue() override { return next *= 2; }
        std::int32_t GetFieldBallValue() override { return next *= 2; }
    } generator;
    auto* queue = world.CreateObject("Field Queue")->AddComponent<FieldQueue>();
    queue->levelTarget = &generator;
    queue->ballsQueueCount = 3;
    // Both listeners are attached before Init, so the path hears of the first balls put into the
    // queue as well.
    queue->onEnqueue.AddListener([this](std::int32_t v) { way->Add(v); });
    queue->onDequeue.AddListener([this] { way->Remove(); });
    Frames(1);
    queue->Init();
    queue->Grab();
    // Ten frames are 0.167 s, longer than the tenth of a second a removed ball lives on, so the
    // search below finds only the three balls still queued.
    Frames(10);
    ASSERT_EQ(way->queueBall.size(), 3u);
    EXPECT_EQ(world.FindObjectsOfType<QueueBall>().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(way->queueBall[i]->CurrentValue(), queue->balls[i]) << i;
    }
}

}  // namespace
}  // namespace game
