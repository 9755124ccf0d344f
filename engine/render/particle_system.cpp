/*
 * Runs a CPU particle system on a pool whose first alive_ slots are the live particles. Each frame
 * Update passes the elapsed time to Simulate, which ages and moves the live ones first, then walks
 * the emission clock through the step, firing bursts and rate-driven births that all end in Spawn.
 * Draw and GetBounds only read the pool and scale each particle's start values by the lifetime
 * modules. playing_ and emitting_ are separate because particles outlive emission.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/draw_context.h"

namespace engine {

namespace {

constexpr float kShortestCycle = 1e-3f;  // keeps a zero duration from spinning forever

// Linear blend between the two keys either side of `t`, flat outside them.
template <class Key, class Get, class Mix>
auto Blend(const std::vector<Key>& keys, float t, Get get, Mix mix) {
    // Needs at least one key, sorted by time. With keys at 0.2 and 0.6, t = 0.3 lies a quarter of
    // the way between them and mixes with a factor of 0.25.
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (t > b.time) continue;
        const Key& a = keys[i - 1];
        float span = b.time - a.time;
        return mix(get(a), get(b), span > 0 ? (t - a.time) / span : 1.0f);
    }
    return get(keys.back());
}

float ScaleOf(const Transform& t) {
    Vector3 s = t.LossyScale();
    // A scale of (2, -4) gives 3: quads stay square under uneven scale, and mirroring never turns
    // a size negative.
    return 0.5f * (std::abs(s.x) + std::abs(s.y));
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    SetColorKeys(std::move(colorKeys));
    alphaKeys_ = std::move(alphaKeys);
    // Two keys at the same time make a hard step, and the stable sort keeps their given order,
    // which decides the value on each side.
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> colorKeys) {
    colorKeys_ = std::move(colorKeys);
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    Color c = Color::White();
    if (!colorKeys_.empty()) {
        c = Blend(
            colorKeys_, time, [](const GradientColorKey& k) { return k.color; },
            [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
    }
    c.a = 1;
    if (!alphaKeys_.empty()) {
        c.a = Blend(
            alphaKeys_, time, [](const GradientAlphaKey& k) { return k.alpha; },
            [](float a, float b, float f) { return a + (b - a) * f; });
    }
    return c;
}

float ParticleRange::Draw() const {
    return min == max ? min : Random::Range(min, max);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    // After Stop, or an Emit without Play, live particles still need their steps until the last
    // one dies.
    if (!playing_ && alive_ == 0) return;
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::EnsurePool() {
    // Only a changed maxParticles resizes: steady play never grows the pool.
    auto size = static_cast<std::size_t>(std::max(0, maxParticles));
    if (pool_.size() == size) return;
    pool_.resize(size);
    pool_.shrink_to_fit();
    // Live particles past the end of a smaller pool are dropped, or alive_ would reach beyond the
    // slots.
    alive_ = std::min(alive_, static_cast<int>(size));
}

void ParticleSystem::Play() {
    if (playing_) return;
    EnsurePool();
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count; ++i)
        Spawn();
}

void ParticleSystem::Spawn() {
    if (alive_ >= static_cast<int>(pool_.size())) return;
    Particle& p = pool_[static_cast<std::size_t>(alive_++)];
    float angle = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    Vector2 dir{std::cos(angle), std::sin(angle)};
    // The square root spreads births evenly over the disc: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of the area. Without it they would crowd the centre.
    Vector2 offset = shapeRadius > 0 ? dir * (shapeRadius * std::sqrt(Random::Value())) : Vector2{};
    p.position = simulationSpace == ParticleSimulationSpace::Local
                     ? offset
                     : transform().TransformPoint(Vector3(offset)).XY();
    p.velocity = dir * startSpeed.Draw();
    // Kept above zero because ColorOf and SizeOf divide by it.
    p.lifetime = std::max(1e-4f, startLifetime.Draw());
    p.size = startSize.Draw();
    p.rotation = startRotation.Draw();
    p.color = startColor;
    p.age = 0;
}

void ParticleSystem::EmitBurstsIn(float from, float to) {
    // Half-open [from, to): consecutive steps partition the cycle, so each burst fires once.
    for (const ParticleBurst& b : bursts) {
        if (b.time >= from && b.time < to) Emit(b.count);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    EnsurePool();

    // Age and move the live ones; the dead swap with the last live slot.
    float damping = drag > 0 ? std::exp(-drag * seconds) : 1.0f;
    for (int i = 0; i < alive_;) {
        Particle& p = pool_[static_cast<std::size_t>(i)];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // i stays put so the particle moved in is checked too, or it would miss this step.
            // With three live and slot 0 dead, slot 2 is copied into 0 and alive_ becomes 2.
            p = pool_[static_cast<std::size_t>(--alive_)];
            continue;
        }
        p.velocity = (p.velocity + gravity * seconds) * damping;
        p.position += p.velocity * seconds;
        ++i;
    }

    // Then the newborn, which start this frame at age 0.
    if (emitting_) {
        float cycle = std::max(duration, kShortestCycle);
        float from = time_;
        float left = seconds;
        // One turn for each cycle the step touches. With a cycle of 5, time_ at 4.9 and a step of
        // 0.3, it emits for [4.9, 5), wraps, emits for [0, 0.2) and leaves time_ at 0.2.
        while (left > 0) {
            float to = std::min(cycle, from + left);
            EmitBurstsIn(from, to);
            rateCarry_ += std::max(0.0f, rateOverTime) * (to - from);
            // Whole particles are born now and the fraction waits: at 10 per second and steps of
            // 0.016 s the carry grows by 0.16, so the seventh step gives the first birth and keeps
            // 0.12.
            int owed = static_cast<int>(rateCarry_);
            rateCarry_ -= static_cast<float>(owed);
            for (int i = 0; i < owed; ++i)
                Spawn();
            left -= to - from;
            if (to < cycle) {
                time_ = to;
                break;
            }
            if (!looping) {
                time_ = cycle;
                emitting_ = false;
                break;
            }
            from = 0;
            time_ = 0;
        }
    }
    if (playing_ && !emitting_ && alive_ == 0) playing_ = false;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    if (!colorOverLifetimeEnabled) return p.color;
    return p.color * colorOverLifetime.Evaluate(p.age / p.lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    if (!sizeOverLifetimeEnabled) return p.size;
    return p.size * sizeOverLifetime.Evaluate(p.age / p.lifetime);
}

Vector2 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSimulationSpace::World) return p.position;
    return transform().TransformPoint(Vector3(p.position)).XY();
}

Bounds2D ParticleSystem::GetBounds() const {
    Vector2 origin = transform().Position().XY();
    if (alive_ == 0) return {origin, origin};
    float scale = ScaleOf(transform());
    // Starts from a particle rather than from zero, so the box does not stretch to the world
    // origin.
    Bounds2D b{WorldPosition(pool_[0]), WorldPosition(pool_[0])};
    for (const Particle& p : Particles()) {
        Vector2 c = WorldPosition(p);
        // Half the diagonal: a turned square reaches that far.
        float half = 0.7072f * std::abs(SizeOf(p)) * scale;
        b.min = {std::min(b.min.x, c.x - half), std::min(b.min.y, c.y - half)};
        b.max = {std::max(b.max.x, c.x + half), std::max(b.max.y, c.y + half)};
    }
    return b;
}

void ParticleSystem::Draw(DrawContext& context) const {
    if (!sprite || alive_ == 0) return;
    float scale = ScaleOf(transform());
    float turn = simulationSpace == ParticleSimulationSpace::Local ? transform().Rotation() : 0;
    for (const Particle& p : Particles()) {
        Color color = ColorOf(p);
        if (color.a <= 0) continue;
        float half = 0.5f * SizeOf(p) * scale;
        if (half <= 0) continue;
        Vector2 c = WorldPosition(p);
        float rad = (p.rotation + turn) * Mathf::Deg2Rad;
        Vector2 x = Vector2{std::cos(rad), std::sin(rad)} * half;
        // This is x after a quarter turn. With no rotation and half = 2, x is (2, 0) and y is (0,
        // 2), so the corners go round the quad in order, starting at c - (2, 2).
        Vector2 y{-x.y, x.x};
        const Vector2 corners[4] = {c - x - y, c + x - y, c + x + y, c - x + y};
        context.DrawQuad(sprite, corners, color);
    }
}

}  // namespace engine
