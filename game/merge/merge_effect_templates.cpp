#include "game/merge/merge_effect_templates.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/boosts/radial_sprite.h"
#include "game/chain/self_destroy.h"
#include "game/merge/boost_union_visual.h"
#include "game/merge/merge_animation.h"
#include "game/merge/rotation_union_visual.h"
#include "game/merge/score_animation.h"
#include "game/merge/shine_sprite.h"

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
    engine::GameObject* root = world.CreateObject(kBoostName);
    auto* effect = root->AddComponent<BoostUnionVisual>();
    effect->systemTemplate = UnionBurst();
    effect->duration = 0.35f;
    return root;
}

engine::GameObject* MergeEffectTemplates::BuildRotationUnion(engine::World& world) {
    engine::GameObject* root = world.CreateObject(kRotationUnionName);
    auto* effect = root->AddComponent<RotationUnionVisual>();
    effect->radialSpriteTemplate = engine::Template(kRadialSliceName, &BuildRadialSlice);
    effect->shineTemplate = engine::Template(kShineName, &BuildShine);
    return root;
}

engine::GameObject* MergeEffectTemplates::BuildUnionBurst(engine::World& world) {
    engine::GameObject* root = world.CreateObject(kUnionBurstName);
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    ps->duration = 0.7f;
    ps->looping = false;
    ps->playOnAwake = false;
    ps->maxParticles = 28;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 24}};
    ps->startLifetime = {0.35f, 0.6f};
    ps->startSpeed = {2.0f, 4.0f};
    ps->startSize = {0.1f, 0.24f};
    ps->drag = 4;
    ps->shapeRadius = 0.15f;
    ps->simulationSpace = engine::ParticleSimulationSpace::World;
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime.SetKeys(
        {{engine::Color::Hex(0xfff2b0), 0}, {engine::Color::Hex(0xffb443), 1}},
        {{1, 0}, {0.8f, 0.5f}, {0, 1}});
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0.3f);
    ps->sprite = engine::Sprite("glow");
    ps->sortingOrder = 100;
    root->AddComponent<SelfDestroy>()->system.Reset(ps);
    return root;
}

engine::GameObject* MergeEffectTemplates::BuildRadialSlice(engine::World& world) {
    engine::GameObject* root = world.CreateObject(kRadialSliceName);
    auto* r = root->AddComponent<engine::SpriteRenderer>();
    r->size = {1, 1.1f};
    r->color = engine::Color::Hex(0xfff2b0, 0.95f);
    r->sortingOrder = 96;
    auto* slice = root->AddComponent<RadialSprite>();
    slice->renderer.Reset(r);
    // Blades of light that turn, then melt into a glow as they shrink.
    slice->baseSprite = engine::Sprite("union-blades");
    slice->transitionSprite = engine::Sprite("glow");
    // The widths (3.2, 5.3, ...) would span a field; these stay around the target.
    slice->widthScale = 0.6f;
    return root;
}

engine::GameObject* MergeEffectTemplates::BuildShine(engine::World& world) {
    engine::GameObject* root = world.CreateObject(kShineName);
    auto* r = root->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite("glow");
    r->size = {0.6f, 0.6f};
    r->sortingOrder = 97;
    root->AddComponent<ShineSprite>()->Renderer.Reset(r);
    return root;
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

engine::GameObject* MergeEffectTemplates::BuildScorePopup(engine::World& world) {
    // The pop-up plays at a tenth of these sizes (ScoreAnimation scales it): the label is
    // about 0.6 world units high, some 36 pixels on a 540 x 960 screen. Label and puff sit on
    // the one object: switching an object with children on and off copies their list, and a
    // pooled pop-up should cost nothing when it plays again.
    engine::GameObject* root = world.CreateObject(kScorePopupName);
    auto* popup = root->AddComponent<ScoreAnimation>();

    auto* puff = root->AddComponent<engine::ParticleSystem>();
    puff->duration = 0.5f;
    puff->looping = false;
    puff->playOnAwake = false;
    puff->maxParticles = 14;
    puff->rateOverTime = 0;
    puff->bursts = {{0, 12}};
    puff->startLifetime = {0.3f, 0.5f};
    puff->startSpeed = {12, 26};
    puff->startSize = {1.4f, 2.6f};
    puff->drag = 4;
    puff->shapeRadius = 1.5f;
    puff->colorOverLifetimeEnabled = true;
    puff->colorOverLifetime.SetKeys({{engine::Color::White(), 0}, {engine::Color::White(), 1}},
                                    {{0.9f, 0}, {0.6f, 0.5f}, {0, 1}});
    puff->sizeOverLifetimeEnabled = true;
    puff->sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
    puff->sprite = engine::Sprite("glow");
    puff->sortingOrder = 119;

    auto* label = root->AddComponent<engine::TextRenderer>();
    label->fontSize = 5;
    // A dark rim keeps dark and light merge colours readable on the field.
    label->outlineColor = engine::Color(0, 0, 0, 0.7f);
    label->outlineWidth = 0.45f;
    label->sortingOrder = 120;

    popup->score.Reset(label);
    popup->particle.Reset(puff);
    root->transform().localScale = {ScoreAnimation::kStartScale, ScoreAnimation::kStartScale, 0};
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

namespace game {

engine::Template MergeEffectTemplates::RotationUnion() {
    return engine::Template(kRotationUnionName, &BuildRotationUnion);
}

engine::Template MergeEffectTemplates::UnionBurst() {
    return engine::Template(kUnionBurstName, &BuildUnionBurst);
}

engine::Template MergeEffectTemplates::ScorePopup() {
    return engine::Template(kScorePopupName, &BuildScorePopup);
}

}  // namespace game
