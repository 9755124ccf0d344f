#pragma once

#include <span>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// A colour of a Gradient at a time in [0, 1] (its alpha is not used).
struct GradientColorKey {
    Color color;
    float time = 0;
};

/// An opacity of a Gradient at a time in [0, 1].
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

/// Colour over [0, 1]: colour keys and alpha keys, each blended linearly between neighbours
/// and held flat outside the first and last key. No keys reads as opaque white.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
        SetKeys(std::move(colorKeys), std::move(alphaKeys));
    }
    /// Keys in any order; they are kept sorted by time.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    /// Replaces the colour keys, keeping the alpha keys.
    void SetColorKeys(std::vector<GradientColorKey> colorKeys);
    Color Evaluate(float time) const;
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

/// A start value drawn between min and max for each particle (the same number twice: fixed).
struct ParticleRange {
    float min = 0;
    float max = 0;
    ParticleRange() = default;
    ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a fixed value converts
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    /// Draws from engine::Random (no draw when min equals max).
    float Draw() const;
};

/// `count` particles emitted when the cycle's clock passes `time` seconds.
struct ParticleBurst {
    float time = 0;
    int count = 10;
};

/// Where live particles are kept: Local moves them with the system's object, World leaves
/// them where they were born.
enum class ParticleSimulationSpace { Local, World };

enum class ParticleStopBehavior {
    StopEmitting,          // live particles play out
    StopEmittingAndClear,  // live particles vanish at once
};

/// A small CPU particle system drawn as sprite quads. A cycle lasts `duration` seconds and
/// repeats while `looping`; particles are born from `rateOverTime` and the `bursts`, fly
/// outwards from the object at the start speed, slow by `drag`, fall by `gravity`, and take
/// their colour and size over their lifetime from the lifetime modules. Every random draw
/// comes from engine::Random, so a seeded run repeats exactly. Particles live in a fixed pool
/// of maxParticles slots: emission past it is dropped and a steady frame allocates nothing.
class ParticleSystem : public Renderer {
public:
    /// One live particle; positions are in the simulation space.
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;  // degrees
        Color color;         // start colour
    };

    // Main.
    float duration = 5;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime = 5;
    ParticleRange startSpeed = 5;
    ParticleRange startSize = 1;
    ParticleRange startRotation = 0;  // degrees
    Color startColor = Color::White();
    Vector2 gravity;  // world units per second squared
    float drag = 0;   // per second: the speed falls by e^(-drag × t)
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool useUnscaledTime = false;  // true: runs while game time is stopped
    int maxParticles = 1000;

    // Emission.
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // Shape: born inside a circle of this radius, flying away from its centre in a random
    // direction.
    float shapeRadius = 0;

    // Lifetime modules: multiply the start colour and size by a value over the particle's
    // life, 0 at birth and 1 at death.
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    AnimationCurve sizeOverLifetime = AnimationCurve::Constant(0, 1, 1);

    Sprite sprite = Sprite("glow");

    /// Starts a new cycle from the top; does nothing while already playing.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every live particle.
    void Clear() { alive_ = 0; }
    /// Emits `count` particles at once, playing or not (as far as the pool has room).
    void Emit(int count);
    /// Advances by `seconds` (the frame loop calls it with the frame's game or real time).
    void Simulate(float seconds);

    /// From Play until stopped, or until a finished cycle's last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return alive_; }
    /// Slots in the pool.
    int Capacity() const { return static_cast<int>(pool_.size()); }
    std::span<const Particle> Particles() const {
        return {pool_.data(), static_cast<std::size_t>(alive_)};
    }
    /// What a particle is drawn with now.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    Vector2 WorldPosition(const Particle& p) const;

    void Awake() override;
    void Update() override;
    Bounds2D GetBounds() const override;
    void Draw(DrawContext& context) const override;

private:
    void EnsurePool();
    void Spawn();
    void EmitBurstsIn(float from, float to);

    std::vector<Particle> pool_;  // the first alive_ slots are live
    int alive_ = 0;
    float time_ = 0;
    float rateCarry_ = 0;  // fraction of a particle owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
