/*
 * Steps a real World at 60 frames a second and checks when particles are born, how they look and
 * move, and when they die. MakeBurst builds a system with its fields set, tests adjust the ones
 * they need, and Frames moves the clock. Births happen inside a step at age 0, so after n frames a
 * particle born in frame 1 is (n - 1) / 60 seconds old, and the expected numbers rest on that.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_context.h"
#include "engine/render/particle_system.h"

namespace engine {
namespace {

struct CountingContext : DrawContext {
    int quads = 0;
    std::vector<Color> colors;
    float PixelsPerUnit() const override { return 100; }
    Vector2 ScreenToWorld(Vector2 screen) const override { return screen; }
    void DrawQuad(const Sprite&, const Vector2 (&)[4], Color color) override {
        ++quads;
        colors.push_back(color);
    }
    void DrawStrip(const Sprite&, std::span<const StripVertex>) override {}
    void DrawText(const TextRun&) override {}
};

void ExpectColor(Color a, Color b, float eps = 1e-4f) {
    EXPECT_NEAR(a.r, b.r, eps);
    EXPECT_NEAR(a.g, b.g, eps);
    EXPECT_NEAR(a.b, b.b, eps);
    EXPECT_NEAR(a.a, b.a, eps);
}

struct ParticleSystemTest : ::testing::Test {
    World world;
    ParticleSystem* ps = nullptr;

    /// A one-shot burst, built the way a template would set it up.
    ParticleSystem* MakeBurst(int count, float lifetime, float duration = 1) {
        // Fields set between BeginBuild and EndBuild are in place when the system starts: the
        // first test finds it playing as soon as this returns, with no call to Play.
        world.BeginBuild();
        auto* p = world.CreateObject("Burst")->AddComponent<ParticleSystem>();
        p->looping = false;
        p->duration = duration;
        p->rateOverTime = 0;
        p->bursts = {{0, count}};
        p->startLifetime = lifetime;
        p->startSpeed = 1;
        p->maxParticles = 64;
        world.EndBuild();
        return p;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60.0f);
    }
};

TEST_F(ParticleSystemTest, BurstEmitsOnceThenTheParticlesExpire) {
    // The lifetime outlasts the cycle, 0.5 s against 0.3 s, which opens a stretch where emission
    // is over but particles live; there isEmitting and isPlaying must differ.
    ps = MakeBurst(12, 0.5f, 0.3f);
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    EXPECT_EQ(ps->particleCount(), 0) << "nothing is born before the first frame";
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 12);
    Frames(20);  // past the 0.3 s cycle: no second burst, emission over
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "playing until the last particle has died";
    Frames(12);  // 33 frames > 0.5 s of life
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsAndRateEmitsEvenly) {
    ps = MakeBurst(5, 10, 0.5f);
    ps->looping = true;
    // 29 frames are 0.483 s and 31 are 0.517 s, either side of the cycle's end; the 10 s lifetime
    // keeps the first five alive, so the count adds up to 10.
    Frames(29);  // just short of one 0.5 s cycle
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(2);  // into the second cycle, whose burst fires at its start
    EXPECT_EQ(ps->particleCount(), 10);

    auto* rate = MakeBurst(0, 10, 5);
    rate->bursts.clear();
    rate->rateOverTime = 30;
    Frames(60);
    EXPECT_NEAR(rate->particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheLifetimeModules) {
    Gradient g({{Color(0, 0, 1), 1}, {Color(1, 0, 0), 0}}, {{1, 0}, {0, 1}});  // keys unsorted
    // Times outside 0 to 1 take the nearest end key. Between keys the blend is linear: 0.25 gives
    // 0.75 red, 0.25 blue and alpha 1 - 0.25 = 0.75.
    ExpectColor(g.Evaluate(-1), Color(1, 0, 0, 1));
    ExpectColor(g.Evaluate(0.25f), Color(0.75f, 0, 0.25f, 0.75f));
    ExpectColor(g.Evaluate(2), Color(0, 0, 1, 0));
    ExpectColor(Gradient().Evaluate(0.5f), Color::White());
    g.SetColorKeys({{Color(0, 1, 0), 0}});
    ExpectColor(g.Evaluate(0.5f), Color(0, 1, 0, 0.5f));  // the alpha keys stay

    ps = MakeBurst(1, 1);
    ps->startColor = Color(1, 1, 1, 0.8f);
    ps->startSize = 2;
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime.SetKeys({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {0, 1}});
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    Frames(31);  // born in frame 1, half a second old now
    ASSERT_EQ(ps->particleCount(), 1);
    const ParticleSystem::Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.age, 0.5f, 1e-4f);
    // Start colour times gradient, channel by channel: at half life the gradient gives (0.5, 0,
    // 0.5, 0.5), and 0.8 * 0.5 makes alpha 0.4. Size works alike: 2 * 0.5 = 1.
    ExpectColor(ps->ColorOf(p), Color(0.5f, 0, 0.5f, 0.4f));
    EXPECT_NEAR(ps->SizeOf(p), 1, 1e-3f);
    CountingContext context;
    ps->Draw(context);
    ASSERT_EQ(context.quads, 1);
    ExpectColor(context.colors[0], Color(0.5f, 0, 0.5f, 0.4f));
}

TEST_F(ParticleSystemTest, PoolIsFixedAndReusedWithoutGrowth) {
    ps = MakeBurst(0, 0.1f);
    ps->looping = true;
    ps->maxParticles = 8;
    // 200 births a second living 0.1 s would need about 20 slots, well over the 8 there are, so
    // the pool is kept under pressure.
    ps->rateOverTime = 200;
    Frames(1);
    const ParticleSystem::Particle* slots = ps->Particles().data();
    int most = 0;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        ASSERT_LE(ps->particleCount(), 8);
        ASSERT_EQ(ps->Capacity(), 8);
        ASSERT_EQ(ps->Particles().data(), slots);
        most = std::max(most, ps->particleCount());
    }
    EXPECT_EQ(most, 8) << "saturated: births wait for free slots";
    EXPECT_GT(ps->particleCount(), 0) << "dead slots are born into again";
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndCanClear) {
    ps = MakeBurst(4, 10, 0.2f);
    ps->looping = true;
    ps->rateOverTime = 60;
    Frames(5);
    int live = ps->particleCount();
    ASSERT_GT(live, 4);
    ps->Stop();
    // Stop ends isPlaying at once although particles are alive; a system that runs out by itself
    // keeps it true until the last one dies.
    EXPECT_FALSE(ps->isPlaying());
    // Half a second spans two 0.2 s cycles yet is far from the 10 s lifetime, so an unchanged
    // count means no births and no deaths.
    Frames(30);
    EXPECT_EQ(ps->particleCount(), live) << "no births after Stop; the live ones play out";
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->rateOverTime = 0;
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 4) << "a new cycle bursts again";
}

TEST_F(ParticleSystemTest, MotionSpaceAndClockAreHonoured) {
    // Game time stopped: a system on game time waits, one on real time runs.
    world.time().timeScale = 0;
    ps = MakeBurst(3, 10);
    ps->startSpeed = 2;
    auto* real = MakeBurst(3, 10);
    real->useUnscaledTime = true;
    real->simulationSpace = ParticleSimulationSpace::World;
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(real->particleCount(), 3);
    world.time().timeScale = 1;
    Frames(31);  // 0.5 s of flight at 2 units/s for the first
    for (const auto& p : ps->Particles())
        EXPECT_NEAR(p.position.Magnitude(), 1, 1e-3f);

    // Local particles travel with the object; world ones stay where they were born.
    ps->transform().localPosition = {5, 0, 0};
    real->transform().localPosition = {5, 0, 0};
    // A local particle's stored position stays relative to the object, and the 5 is added on
    // reading. The world ones have flown about half a unit from the origin, which keeps their
    // bounds left of 3.
    EXPECT_NEAR(ps->WorldPosition(ps->Particles()[0]).x - ps->Particles()[0].position.x, 5, 1e-4f);
    EXPECT_EQ(real->WorldPosition(real->Particles()[0]), real->Particles()[0].position);
    EXPECT_LT(real->GetBounds().max.x, 3);
    EXPECT_GT(ps->GetBounds().min.x, 3);

    // Drag and gravity shape the flight.
    auto* heavy = MakeBurst(1, 10);
    heavy->startSpeed = 0;
    heavy->gravity = {0, -10};
    heavy->drag = 1000;  // terminal at once: barely moves
    auto* falling = MakeBurst(1, 10);
    falling->startSpeed = 0;
    falling->gravity = {0, -10};
    Frames(30);
    EXPECT_LT(heavy->Particles()[0].position.Magnitude(), 0.01f);
    // Half of 10 times 0.5 s squared is 1.25. The particle is born in the first of the 30 frames
    // and falls for 29, so it is slightly short of that, hence the margin of 0.1.
    EXPECT_NEAR(falling->Particles()[0].position.y, -0.5f * 10 * 0.25f, 0.1f);
    EXPECT_NEAR(falling->Particles()[0].position.x, 0, 1e-5f);
}

TEST_F(ParticleSystemTest, SameSeedRepeatsTheSameParticles) {
    auto run = [this] {
        // Reseeding here, with the earlier run's system already destroyed, lets both runs draw the
        // same random sequence.
        Random::SetSeed(1234);
        auto* p = MakeBurst(6, 10);
        p->startSpeed = {0.5f, 3};
        p->startSize = {0.1f, 0.4f};
        p->shapeRadius = 0.3f;
        Frames(10);
        std::vector<ParticleSystem::Particle> out(p->Particles().begin(), p->Particles().end());
        world.Destroy(&p->gameObject());
        Frames(1);
        return out;
    };
    auto a = run();
    auto b = run();
    ASSERT_EQ(a.size(), 6u);
    ASSERT_EQ(b.size(), 6u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].size, b[i].size);
    }
    // Guards against a pass in which the particles are simply all alike.
    EXPECT_NE(a[0].position, a[1].position);
}

}  // namespace
}  // namespace engine
