#include "scenes/boosts_wiring.h"

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/boosts/boost_idle.h"
#include "game/boosts/boosts_adapter.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/boosts/rollback.h"
#include "game/boosts/slowdown.h"
#include "game/boosts/stop.h"
#include "game/boosts/time_scale_manager.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/union.h"

namespace scenes {

namespace {

game::Boost* AddBoost(engine::World& w, engine::Transform& parent,
                      game::BallsMovementAndGenerator& chain, const game::BoostEntry& e) {
    engine::GameObject* o = w.CreateObject(e.Boost, &parent);
    game::Boost* boost = nullptr;
    game::SpeedBoost* speed = nullptr;
    if (e.Boost == "Union") boost = o->AddComponent<game::Union>();
    if (e.Boost == "Slowdown") boost = speed = o->AddComponent<game::Slowdown>();
    if (e.Boost == "Stop") boost = speed = o->AddComponent<game::Stop>();
    if (e.Boost == "Rollback") boost = speed = o->AddComponent<game::Rollback>();
    if (!boost) return nullptr;  // the config loader lets no other name through
    boost->generator.Reset(&chain);
    if (speed) {
        speed->targetSpeed = e.targetSpeed;
        speed->actionTime = e.actionTime;
        speed->switchDuration = e.switchDuration;
    }
    return boost;
}

bool HasVisual(const game::BoostsExtraParameters& params) {
    for (const auto& v : params.boostVisuals) {
        if (v.Value == params.BallValue()) return true;
    }
    return false;
}

// The boost side of one chain ball.
void DecorateBall(engine::GameObject& root, const game::BoostsConfig& config) {
    auto* params = root.GetComponent<game::BoostsExtraParameters>();
    auto* ball = root.GetComponent<game::Ball>();
    if (!params || !ball) return;
    params->boostVisuals = config.boostVisuals;
    params->ballVisual.Reset(ball->BallRenderer());
    params->icon.Reset(ball->BallVisualIcon());
    params->text.Reset(ball->BallVisualText());

    auto* idle = root.AddComponent<game::BoostIdle>();
    idle->ballSpriteRenderers.emplace_back(ball->BallRenderer());
    idle->blinkColors = config.blinkColors;
    params->onBoostSetted.AddListener([idle](engine::Sprite) {
        if (idle->RunningBlinks() == 0) idle->Blinking();
    });
    params->onNotBoostSetted.AddListener([idle] {
        if (idle->RunningBlinks() > 0) idle->StopBlink();
    });
    (void)HasVisual;
}

}  // namespace

BoostsWiring WireBoosts(engine::World& w, game::BallsMovementAndGenerator& chain,
                        const game::BoostsConfig& config) {
    BoostsWiring out;
    engine::GameObject* root = w.CreateObject("Boosts");
    out.adapter = root->AddComponent<game::BoostsAdapter>();
    for (const game::BoostEntry& e : config.boosts) {
        if (game::Boost* boost = AddBoost(w, root->transform(), chain, e)) {
            out.adapter->boosts.push_back({e.Index, engine::WeakRef<game::Boost>(boost)});
        }
    }
    out.timeScale = root->AddComponent<game::TimeScaleManager>();
    out.timeScale->timeScaleCurve = config.timeScaleCurve;

    // Balls get their boost side as they are made; the config outlives the scene (it is the
    // process's, or a test's), and the copy keeps the template self-contained.
    auto shared = std::make_shared<game::BoostsConfig>(config);
    engine::Template inner = chain.BallTemplate;
    if (inner) {
        chain.BallTemplate = engine::Template(inner.name, [inner, shared](engine::World& world) {
            engine::GameObject* o = inner.build(world);
            if (o) DecorateBall(*o, *shared);
            return o;
        });
    }
    return out;
}

}  // namespace scenes
