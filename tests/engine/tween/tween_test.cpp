/*
 * Covers single tweens from creation to their end: values over time, easing, delay, loops,
 * pausing, killing, and what a handle does once its tween is gone. Tweens are made through the
 * Tweens functions and advance when a World is stepped, here by 1/60 s frames, so 0.5 s is 30
 * frames. A Tween is a handle that may outlast what it refers to, and several tests call one after
 * the end on purpose. Callbacks write to a shared log or to local counters, which shows both their
 * order and how often they ran.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/animation_curve.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Has no behaviour of its own; it only gives SetLink a component whose life a tween can follow.
class Owner : public Component {};

struct TweenTest : ::testing::Test {
    World world;
    std::vector<std::string> log;
    GameObject* obj = world.CreateObject("obj");
    Transform& tr = obj->transform();

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

TEST_F(TweenTest, MoveReachesItsEndExactlyAtItsDurationAndCompletesOnce) {
    int completes = 0;
    Tween t =
        Tweens::DoMove(tr, {2, 3, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Frame(15);
    EXPECT_NEAR(tr.Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(tr.Position().y, 1.5f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-4f);
    Frame(14);
    // Frame 29 must still fall short, so the end is reached on frame 30 and not a frame early.
    EXPECT_NE(tr.Position(), Vector3(2, 3, 0));
    EXPECT_EQ(completes, 0);
    Frame();  // frame 30: 0.5 s
    EXPECT_EQ(tr.Position(), Vector3(2, 3, 0));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    Frame(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::DoLocalMoveX(tr, 1, 1);
    Frame(30);
    EXPECT_NEAR(tr.localPosition.x, 0.75f, 1e-4f);
}

TEST_F(TweenTest, ShortcutsDriveTheirProperty) {
    tr.localRotation = 30;
    tr.localScale = {2, 2, 2};
    Tweens::DoLocalRotate(tr, 90, 0.1f).SetRelative();
    Tweens::DoScaleY(tr, 0.5f, 0.1f);
    float number = 0;
    Tweens::Value(10, 20, 0.1f, [&](float v) { number = v; }).SetEase(Ease::Linear);
    Vector2 anchored{5, 5};
    // The general form: one function reads the value to start from, the other writes each new
    // value, so a plain local variable can be driven.
    Tweens::To([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2{0, 500}, 0.1f);
    Frame(6);
    EXPECT_EQ(tr.localRotation, 120) << "relative: 90 more than where it started";
    EXPECT_EQ(tr.localScale, Vector3(2, 0.5f, 2));
    EXPECT_EQ(number, 20);
    EXPECT_EQ(anchored, Vector2(0, 500));
}

TEST_F(TweenTest, RendererColourAndOpacity) {
    auto* sprite = obj->AddComponent<SpriteRenderer>();
    auto* text = obj->AddComponent<TextRenderer>();
    auto* doomed = world.CreateObject("doomed")->AddComponent<SpriteRenderer>();
    Tweens::DoColor(*sprite, Color(1, 0, 0, 0.5f), 0.1f);
    Tweens::DoFade(*text, 0, 0.1f);
    // Tied to the renderer, not to its object: destroying the component alone ends the tween, and
    // without calling OnKill.
    Tween fading = Tweens::DoFade(*doomed, 0, 0.1f).OnKill(Note("killed"));
    Frame(1);
    world.Destroy(doomed);  // the renderer alone, its object stays
    Frame(6);
    EXPECT_EQ(sprite->color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(text->color, Color(1, 1, 1, 0)) << "a fade leaves the colour alone";
    EXPECT_FALSE(fading.IsActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, CurveEasing) {
    float v = 0;
    // The curve's time runs over [0, 2]: halfway through the tween reads it at 1.
    AnimationCurve curve({{0, 0, 0, 0}, {1, 0.2f, 0, 0}, {2, 1, 0, 0}});
    // At half time the curve is read at its key with value 0.2, and 0.2 of the way from 0 to 10 is
    // 2.
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1).SetEase(curve);
    Frame(30);
    EXPECT_NEAR(v, 2.0f, 1e-3f);
    Frame(30);
    EXPECT_EQ(v, 10);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItEnds) {
    Tweens::DoLocalMoveX(tr, 2, 0.25f)
        .SetDelay(0.25f)
        .SetEase(Ease::Linear)
        .OnStart(Note("start"))
        .OnComplete(Note("complete"));
    Frame(5);
    tr.localPosition.x = 1;  // moved while the tween waits
    // Frame 14 is still inside the 15-frame wait, so the tween has not touched x and the value set
    // by hand stands.
    Frame(9);
    EXPECT_EQ(tr.localPosition.x, 1);
    EXPECT_TRUE(log.empty());
    Frame(1);  // 0.25 s: the wait is over, the tween starts from where the object is
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_EQ(tr.localPosition.x, 1);
    Frame(1);
    EXPECT_GT(tr.localPosition.x, 1);
    Frame(14);
    EXPECT_EQ(tr.localPosition.x, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, LoopsOfEachType) {
    struct Case {
        LoopType type;
        int loops;
        float afterFirstLoop;  // sampled just after the first loop's end
        float atEnd;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 0.1f, 1.0f},
        {LoopType::Yoyo, 2, 0.9f, 0.0f},  // to the end and back
        {LoopType::Yoyo, 3, 0.9f, 1.0f},
        {LoopType::Incremental, 3, 1.1f, 3.0f},  // each loop adds the change again
    };
    for (const Case& c : cases) {
        World w;
        float v = 0;
        int steps = 0;
        int completes = 0;
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        // 33 frames are 0.55 s, one tenth into the second 0.5 s loop: Restart shows 0.1, Yoyo 1 -
        // 0.1 = 0.9 and Incremental 1 + 0.1 = 1.1.
        for (int i = 0; i < 33; ++i)
            w.Step(kFrame);  // 0.55 s
        EXPECT_NEAR(v, c.afterFirstLoop, 1e-3f) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 1);
        // Runs well past the end of the last loop, so a second completion or an extra step would
        // be counted.
        for (int i = 0; i < 30 * c.loops; ++i)
            w.Step(kFrame);
        EXPECT_EQ(v, c.atEnd) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingUntilCompleted) {
    Tween t = Tweens::DoScale(tr, 0.9f, 0.4f).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("done"));
    EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
    Frame(24 * 5 + 12);  // two and a half loops: the third loop (towards 0.9) is half done
    EXPECT_TRUE(t.IsActive());
    // 132 frames at 24 a loop are 5.5 loops: five are done and the sixth, on its way from 0.9 back
    // to 1, is half over.
    EXPECT_EQ(t.CompletedLoops(), 5);
    EXPECT_LT(tr.localScale.x, 1);
    EXPECT_GT(tr.localScale.x, 0.9f);
    // Completing an endless tween finishes the loop under way (loop 6 runs back to 1).
    t.Complete();
    EXPECT_EQ(tr.localScale, Vector3(1, 1, 1));
    EXPECT_EQ(log, std::vector<std::string>{"done"});
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeIsStopped) {
    Time::SetTimeScale(0);
    float scaled = 0;
    float real = 0;
    Tweens::Value(0, 1, 0.5f, [&](float v) { scaled = v; });
    Tweens::Value(0, 1, 0.5f, [&](float v) { real = v; }).SetUpdate(true);
    // With game time at 0 only the tween set to unscaled time moves; the other waits at its start
    // and plays in full once the scale is 1 again.
    Frame(30);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    Frame(30);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, GlobalTweenTimeScaleMultipliesBothClocks) {
    float scaled = 0;
    float real = 0;
    Tweens::Value(0, 1, 1, [&](float v) { scaled = v; });
    Tweens::Value(0, 1, 1, [&](float v) { real = v; }).SetUpdate(true);
    world.Tweens().timeScale = 0;
    Frame(10);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 0);
    world.Tweens().timeScale = 2;
    Frame(30);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
    Tween a = Tweens::DoLocalMoveX(tr, 4, 1).OnComplete(Note("a complete")).OnKill(Note("a kill"));
    float v = 0;
    Tween b = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 8.0f, 1)
                  .OnComplete(Note("b complete"))
                  .OnKill(Note("b kill"));
    Frame(10);
    float where = tr.localPosition.x;
    // A plain kill leaves the value where it is and raises only OnKill; Kill(true) first jumps to
    // the end value and raises OnComplete, then OnKill.
    a.Kill();
    b.Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
    EXPECT_EQ(v, 8);
    Frame(10);
    EXPECT_EQ(tr.localPosition.x, where);
    // Spent handles are harmless.
    a.Kill(true);
    b.Complete();
    a.Pause();
    // Setters on an ended tween are ignored and still return something to chain on, so a chain
    // needs no check; the late callback never reaches the log.
    a.SetEase(Ease::InBack).SetLoops(3).OnComplete(Note("late"));
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_EQ(a.Elapsed(), 0);
    EXPECT_EQ(log.size(), 3u);
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, PauseAndPlay) {
    Tween t = Tweens::DoLocalMoveY(tr, 1, 0.5f).SetEase(Ease::Linear);
    Frame(15);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Frame(30);
    EXPECT_NEAR(tr.localPosition.y, 0.5f, 1e-4f);
    t.Play();
    Frame(15);
    EXPECT_EQ(tr.localPosition.y, 1);
}

TEST_F(TweenTest, TargetDestroyedMidTweenEndsItSilently) {
    GameObject* other = world.CreateObject("other");
    auto* owner = other->AddComponent<Owner>();
    Tween move = Tweens::DoMove(tr, {5, 0, 0}, 1).OnComplete(Note("c")).OnKill(Note("k"));
    float v = 0;
    // Value is given no object it belongs to, so SetLink names the component whose end should also
    // end the tween.
    Tween linked = Tweens::Value(0, 1, 1, [&](float x) { v = x; }).SetLink(*owner);
    Frame(10);
    world.Destroy(obj);
    world.Destroy(owner);
    Frame(1);  // gone at the end of this frame
    // Long enough for both 1 s tweens to finish if they had lived on, which makes the empty log
    // and v below 1 meaningful.
    Frame(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_LT(v, 1);
    EXPECT_TRUE(log.empty()) << "no callbacks for a tween whose target died";
    EXPECT_EQ(world.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, KillTweensOfTarget) {
    GameObject* other = world.CreateObject("other");
    Tweens::DoScale(tr, 2, 1).OnKill(Note("scale"));
    Tweens::DoMove(tr, {1, 1, 0}, 1).OnComplete(Note("move complete"));
    Tween kept = Tweens::DoMove(other->transform(), {1, 1, 0}, 1);
    Frame(2);
    EXPECT_TRUE(Tweens::IsTweening(tr));
    // Passing true completes each tween of tr as it is killed, so both end values are set; the
    // result counts the tweens ended, and the one on other's transform is left out.
    EXPECT_EQ(Tweens::KillTweensOf(tr, true), 2);
    EXPECT_EQ(tr.localScale, Vector3(2, 2, 2));
    EXPECT_EQ(tr.localPosition, Vector3(1, 1, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"scale", "move complete"}));
    EXPECT_FALSE(Tweens::IsTweening(tr));
    EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweens) {
    float a = 0;
    float b = 0;
    Tween second;
    Tween victim = Tweens::DoLocalMoveX(tr, 9, 1).OnKill(Note("victim killed"));
    Tweens::Value(0, 1, 0.1f, [&](float x) { a = x; }).OnComplete([&] {
        // This callback changes the set of tweens while the manager is in the middle of updating
        // it: one ends here, another is added next.
        victim.Kill();
        second = Tweens::Value(0, 1, 0.1f, [&](float x) { b = x; }).OnComplete(Note("second"));
    });
    Frame(6);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0) << "made during the tween update: first advances next frame";
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(log, std::vector<std::string>{"victim killed"});
    Frame(6);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"victim killed", "second"}));
}

TEST_F(TweenTest, CallbackMayEndOrReplaceItsOwnTween) {
    Tween t;
    int updates = 0;
    // The callback captures t by reference because t only receives its handle once the whole chain
    // has returned.
    t = Tweens::DoLocalMoveX(tr, 1, 1).OnUpdate([&] {
        if (++updates == 3) {
            // The function being run is the one replaced here, so it must stay alive until it
            // returns; Kill on the next line still uses its captures.
            t.OnUpdate(nullptr);  // replaces the running callback
            t.Kill();
        }
    });
    Tween u;
    // Asks for completion from inside the completion callback; that must not start the completion
    // over again.
    u = Tweens::DoLocalMoveY(tr, 1, 0.05f).OnComplete([&] { u.Kill(true); });
    Frame(10);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tr.localPosition.y, 1);
}

TEST_F(TweenTest, DelayedCall) {
    Tween call = Tweens::DelayedCall(0.1f, Note("called"));
    Tween cancelled = Tweens::DelayedCall(0.1f, Note("cancelled"));
    cancelled.Kill();
    Frame(5);
    EXPECT_TRUE(log.empty());
    Frame(1);
    EXPECT_EQ(log, std::vector<std::string>{"called"});
    EXPECT_FALSE(call.IsActive());
}

TEST(TweenHandleTest, OutlivesItsWorld) {
    Tween t;
    {
        World w;
        float v = 0;
        t = Tweens::Value(0, 1, 1, [&v](float x) { v = x; });
        w.Step(kFrame);
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    // Completing would write to v, which is gone along with the world, so a handle without its
    // world must do nothing at all.
    t.Kill(true);
    t.SetDelay(1).OnComplete([] {});
}

}  // namespace
}  // namespace engine
