#include "game/merge/merge_effect_templates.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/chain/self_destroy.h"
#include "game/merge/merge_animation.h"

namespace game {

namespace {

engine::GameObject* BuildStagedEffect(engine::World& world, const char* name) {
    engine::GameObject* root = world.CreateObject(name);
    auto* effect = root->AddComponent<MergeAnimation>();
    effect->glow = MergeEffectTemplates::GlowBurst();
    return root;
}

}  // namespace

engine::GameObject* MergeEffectTemplates::BuildDefault(engine::World& world) {
    return BuildStagedEffect(world, kDefaultName);
}

engine::GameObject* MergeEffectTemplates::BuildBoost(engine::World& world) {
    return BuildStagedEffect(world, kBoostName);
}

engine::GameObject* MergeEffectTemplates::BuildGlowBurst(engine::World& world) {
    engine::GameObject* root = world.CreateObject(kGlowName);
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    ps->duration = 0.6f;
    ps->looping = false;
    ps->playOnAwake = true;
    ps->maxParticles = 24;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 16}};
    // Lifetimes stay inside the duration: the object goes when the duration is over.
    ps->startLifetime = {0.25f, 0.45f};
    ps->startSpeed = {1.5f, 3.0f};
    ps->startSize = {0.1f, 0.22f};
    ps->startRotation = {0, 360};
    ps->drag = 5;
    ps->shapeRadius = 0.1f;
    // Local: the sparks travel with the result ball, which the effect keeps the burst on.
    ps->simulationSpace = engine::ParticleSimulationSpace::Local;
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime.SetKeys({{engine::Color::White(), 0}, {engine::Color::White(), 1}},
                                  {{0.95f, 0}, {0.75f, 0.5f}, {0, 1}});
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0.3f);
    ps->sprite = engine::Sprite("glow");
    // Chain balls draw at orders 2 up to the chain's length; the sparks go over all of them.
    ps->sortingOrder = 100;
    root->AddComponent<SelfDestroy>()->system.Reset(ps);
    return root;
}

engine::Template MergeEffectTemplates::Default() {
    return engine::Template(kDefaultName, &BuildDefault);
}

engine::Template MergeEffectTemplates::Boost() {
    return engine::Template(kBoostName, &BuildBoost);
}

engine::Template MergeEffectTemplates::GlowBurst() {
    return engine::Template(kGlowName, &BuildGlowBurst);
}

}  // namespace game
