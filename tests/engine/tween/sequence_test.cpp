/*
 * Plays sequences of tweens in a World, mostly stepped in fixed 1/60 s frames, and checks the
 * values they leave and the order of their callbacks. A sequence is built by chaining calls, then
 * advances with the world's steps and drives the tweens placed inside it. The tests turn seconds
 * into whole frames, 0.1 s being 6, so they can look just before and just after an event.
 * Callbacks made by Note add to one shared log, whose order is the timeline order under test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct SequenceTest : ::testing::Test {
    World world;
    std::vector<std::string> log;
    GameObject* obj = world.CreateObject("obj");
    Transform& tr = obj->transform();

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
    // The text is copied into the callback, but the log is reached through this, so the callback
    // must not run after the fixture is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    using Log = std::vector<std::string>;
};

TEST_F(SequenceTest, ScaleDownAndBack) {
    tr.localScale = {2, 2, 1};
    Vector3 rest = tr.localScale;
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::DoScale(tr, rest * 0.8f, 0.2f))
                     .Append(Tweens::DoScale(tr, rest, 0.2f))
                     .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.4f);
    // Frame 12 is 0.2 s, the exact end of the first step, so the scale must equal rest * 0.8 with
    // no remainder.
    Frame(12);
    EXPECT_EQ(tr.localScale, rest * 0.8f);
    Frame(6);
    // The second step starts from where the first ended, not from the rest scale.
    EXPECT_GT(tr.localScale.x, 1.6f);
    EXPECT_LT(tr.localScale.x, 2.0f);
    Frame(6);
    EXPECT_EQ(tr.localScale, rest);
    EXPECT_EQ(log, Log{"done"});
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RaisesItsOwnUpdateEveryAdvanceBeforeItCompletes) {
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::Value(0, 1, 0.05f, [](float) {}))
                     .OnUpdate(Note("update"))
                     .OnComplete(Note("done"));
    Frame(3);  // 0.05 s is three frames
    EXPECT_EQ(log, (Log{"update", "update", "update", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, IntervalsCallbacksAndJoinsRunInTimelineOrder) {
    auto value = [this](const char* start, const char* end, float duration) {
        return Tweens::Value(0, 1, duration, [](float) {})
            .OnStart(Note(start))
            .OnComplete(Note(end));
    };
    // Before the last shift, a runs 0 to 0.1, the interval lasts to 0.2, cb sits at 0.2, b runs
    // 0.2 to 0.3 and j starts beside it and ends at 0.25. PrependInterval adds 0.1 to all of them
    // and to the inserted callback at 0.05, so the total is 0.4.
    Sequence s = Tweens::NewSequence()
                     .Append(value("a+", "a-", 0.1f))
                     .AppendInterval(0.1f)
                     .AppendCallback(Note("cb"))
                     .Append(value("b+", "b-", 0.1f))
                     .Join(value("j+", "j-", 0.05f))
                     .InsertCallback(0.05f, Note("at"))
                     .PrependInterval(0.1f)  // everything moves 0.1 later
                     .OnStart(Note("seq+"))
                     .OnComplete(Note("seq-"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.4f);
    Frame(5);
    EXPECT_EQ(log, Log{"seq+"});
    Frame(1);  // 0.1: the first tween begins
    EXPECT_EQ(log, (Log{"seq+", "a+"}));
    Frame(6);  // 0.2
    EXPECT_EQ(log, (Log{"seq+", "a+", "at", "a-"}));
    Frame(5);
    EXPECT_EQ(log.size(), 4u) << "the interval is quiet";
    Frame(7);  // 0.4
    EXPECT_EQ(log, (Log{"seq+", "a+", "at", "a-", "cb", "b+", "j+", "j-", "b-", "seq-"}));
}

TEST_F(SequenceTest, OneLongFrameRunsEverythingItPassesInOrder) {
    float x = 0;
    Tweens::NewSequence()
        .AppendCallback(Note("0"))
        .Append(Tweens::Value(0, 1, 0.1f, [&](float v) { x = v; }).OnComplete(Note("tween")))
        .AppendCallback(Note("0.1"))
        .AppendInterval(0.2f)
        .AppendCallback(Note("0.3"))
        .OnComplete(Note("end"));
    // One step of 1 s covers the whole 0.3 s timeline, so callbacks and tween ends must still come
    // in timeline order and x must land on 1.
    world.Step(1.0f);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(log, (Log{"0", "tween", "0.1", "0.3", "end"}));
}

TEST_F(SequenceTest, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        Vector3 at05;  // in the second loop, 0.1 s into it
        Vector3 at07;
        Vector3 atEnd;
    };
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}},
        // Backwards: y undoes first, then x.
        {LoopType::Yoyo, {1, 0.5f, 0}, {0.5f, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        World w;
        GameObject* o = w.CreateObject("o");
        Transform& t = o->transform();
        int steps = 0;
        int callbacks = 0;
        Tweens::NewSequence()
            .Append(Tweens::DoLocalMoveX(t, 1, 0.2f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++callbacks; })
            .Append(Tweens::DoLocalMoveY(t, 1, 0.2f).SetEase(Ease::Linear))
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; });
        auto frames = [&w](int n) {
            for (int i = 0; i < n; ++i)
                w.Step(kFrame);
        };
        // A loop lasts 0.4 s, so frame 30 (0.5 s) is 0.1 s into the second: on Restart x is half
        // way to 1 and y is back at 0, on Yoyo y is half undone and x still 1.
        frames(30);
        EXPECT_NEAR(t.localPosition.x, c.at05.x, 1e-4f) << static_cast<int>(c.type);
        EXPECT_NEAR(t.localPosition.y, c.at05.y, 1e-4f) << static_cast<int>(c.type);
        frames(12);
        EXPECT_NEAR(t.localPosition.x, c.at07.x, 1e-4f) << static_cast<int>(c.type);
        EXPECT_NEAR(t.localPosition.y, c.at07.y, 1e-4f) << static_cast<int>(c.type);
        frames(6);
        EXPECT_EQ(t.localPosition, c.atEnd) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(callbacks, 2) << "the middle callback runs in both directions";
    }
}

TEST_F(SequenceTest, NestedSequenceWhoseTargetDiesPlaysOn) {
    GameObject* doomed = world.CreateObject("doomed");
    Sequence inner = Tweens::NewSequence()
                         .Append(Tweens::DoScale(doomed->transform(), 3, 0.2f))
                         .Append(Tweens::DoMove(doomed->transform(), {1, 1, 0}, 0.2f));
    Tweens::NewSequence()
        .Append(Tweens::DoLocalMoveX(tr, 1, 0.1f))
        .Append(inner)
        .AppendCallback(Note("after inner"))
        .SetDelay(0.05f)
        .OnComplete(Note("done"));
    Frame(12);
    // At frame 12 (0.2 s) the delay and the first move have taken 0.15 s, so the target dies 0.05
    // s into inner, before its second tween starts. The outer sequence must still reach its last
    // callback and leave no active tween.
    world.Destroy(doomed);
    Frame(40);
    EXPECT_EQ(tr.localPosition.x, 1);
    EXPECT_EQ(log, (Log{"after inner", "done"}));
    EXPECT_EQ(world.Tweens().ActiveCount(), 0);
}

TEST_F(SequenceTest, NestedTweensAreDrivenByTheSequence) {
    Tween child =
        Tweens::DoLocalMoveX(tr, 1, 0.2f).SetEase(Ease::Linear).OnKill(Note("child kill"));
    Sequence s = Tweens::NewSequence().Append(child).OnKill(Note("seq kill"));
    // Kill and Pause on a tween that belongs to a sequence change nothing; the sequence has to be
    // paused or killed instead, as the checks below show.
    child.Kill();
    child.Pause();
    Frame(6);
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_NEAR(tr.localPosition.x, 0.5f, 1e-4f);
    s.Pause();
    EXPECT_FALSE(child.IsPlaying());
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(log, (Log{"seq kill", "child kill"}));
}

TEST_F(SequenceTest, RefusesTweensThatAlreadyPlayAndChangesOncePlaying) {
    Tween running = Tweens::DoLocalMoveX(tr, 1, 0.2f).SetEase(Ease::Linear);
    Frame(1);
    Tween fresh = Tweens::DoLocalMoveY(tr, 1, 0.1f);
    // Three things are turned away: running has already advanced, fresh is added a second time,
    // and s is added to itself.
    Sequence s = Tweens::NewSequence().Append(running).Append(fresh).Append(fresh);
    s.Append(s);
    EXPECT_FLOAT_EQ(s.Duration(), 0.1f) << "only the fresh tween joined, once";
    Frame(1);
    // The sequence has advanced by a frame, so its timeline is fixed and the duration stays 0.1.
    s.AppendInterval(5).Append(Tweens::DoScale(tr, 2, 0.1f));
    EXPECT_FLOAT_EQ(s.Duration(), 0.1f);
    Frame(11);
    EXPECT_EQ(tr.localPosition.x, 1) << "the refused tween plays on its own";
    EXPECT_EQ(tr.localPosition.y, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompleteJumpsToTheEndRunningWhatItPasses) {
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::DoLocalMoveX(tr, 1, 1).OnComplete(Note("x")))
                     .AppendCallback(Note("cb"))
                     .Append(Tweens::DoLocalMoveY(tr, 2, 1).OnComplete(Note("y")))
                     .OnComplete(Note("seq"));
    Frame(3);
    // Called at 0.05 s, far before either tween ends; the rest of the timeline is run through in
    // order, not skipped.
    s.Complete();
    EXPECT_EQ(tr.localPosition, Vector3(1, 2, 0));
    EXPECT_EQ(log, (Log{"x", "cb", "y", "seq"}));
}

TEST_F(SequenceTest, UnscaledSequenceDrivesItsTweensWhileGameTimeIsStopped) {
    Time::SetTimeScale(0);
    // SetUpdate(true) is given to the sequence alone; the scale tween inside follows the
    // sequence's clock.
    Tweens::NewSequence()
        .Append(Tweens::DoScale(tr, 0, 0.1f))
        .AppendInterval(0.1f)
        .SetUpdate(true)
        .OnComplete(Note("done"));
    Frame(12);
    EXPECT_EQ(tr.localScale, Vector3(0, 0, 0));
    EXPECT_EQ(log, Log{"done"});
}

}  // namespace
}  // namespace engine
