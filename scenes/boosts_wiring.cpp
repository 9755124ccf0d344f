/*
 * Sets up a level's boosts in two halves. WireBoosts first makes one boost object per config entry
 * and lists them in the adapter, next to the time-scale manager. It then wraps the chain's ball
 * template, so that every ball built from it passes through DecorateBall, which adds blinking, the
 * timer and the roll-back arrow and links them to the ball's signals. Those signals drive the
 * rest: setting a boost updates the ball's look, and merging launches the effects. A shared copy
 * of the config serves all the balls.
 */
#include "scenes/boosts_wiring.h"

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/boosts/boost_idle.h"
#include "game/boosts/boost_timer_visual.h"
#include "game/boosts/boosts_adapter.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/boosts/rollback.h"
#include "game/boosts/rollback_arrow.h"
#include "game/boosts/slowdown.h"
#include "game/boosts/stop.h"
#include "game/boosts/time_scale_manager.h"
#include "game/boosts/timer_visual.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/union.h"

namespace scenes {

namespace {

// Makes the child object and the boost component matching the entry's name, and returns null when
// no name matches. The object is named after the boost.
game::Boost* AddBoost(engine::World& w, engine::Transform& parent,
                      game::BallsMovementAndGenerator& chain, const game::BoostEntry& e) {
    engine::GameObject* o = w.CreateObject(e.Boost, &parent);
    game::Boost* boost = nullptr;
    // Points to the same component as boost for the three kinds that change the chain's speed. It
    // stays null for Union, whose entry's speed, time and switch values are then not used.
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

// True when the ball's current value is one of the boost values, which tells a boost ball from an
// ordinary numbered one.
bool HasVisual(const game::BoostsExtraParameters& params) {
    for (const auto& v : params.boostVisuals) {
        if (v.Value == params.BallValue()) return true;
    }
    return false;
}

// The tint of the ball's boost kind (white for a kind the asset gives none).
engine::Color IconColor(const game::BoostsExtraParameters& params,
                        const game::BoostsConfig& config) {
    // Colours are matched to visuals by position, so both config lists must keep the same order.
    // If the ball's value is found at position 2 but only two colours are given, the result is
    // white. The first match decides.
    for (std::size_t i = 0; i < params.boostVisuals.size(); ++i) {
        if (params.boostVisuals[i].Value != params.BallValue()) continue;
        return i < config.iconColors.size() ? config.iconColors[i] : engine::Color::White();
    }
    return engine::Color::White();
}

// The shine and the arrow use 40; the timer's icon and text use 41, so they are drawn over the
// shine.
constexpr int kBoostFxOrder = 40;  // above every chain ball

// The timer that rises from a used boost ball: a shine, the kind's icon and "N sec".
engine::GameObject* BuildTimerVisual(engine::World& w) {
    engine::GameObject* root = w.CreateObject("Boost Timer");
    auto* shine =
        w.CreateObject("Shine", &root->transform())->AddComponent<engine::SpriteRenderer>();
    shine->sprite = engine::Sprite("glow");
    shine->size = {3.6f, 1.9f};
    shine->color = engine::Color(1, 0.95f, 0.7f);
    shine->sortingOrder = kBoostFxOrder;
    auto* iconObj = w.CreateObject("Icon", &root->transform());
    iconObj->transform().localPosition = {-0.95f, 0, 0};
    // The icon's sprite and the text are not set here because they differ from ball to ball.
    // DecorateBall passes them on through the timer's SetIcon and SetTime.
    auto* icon = iconObj->AddComponent<engine::SpriteRenderer>();
    icon->size = {0.75f, 0.75f};
    icon->sortingOrder = kBoostFxOrder + 1;
    auto* textObj = w.CreateObject("Text", &root->transform());
    textObj->transform().localPosition = {0.35f, 0, 0};
    auto* text = textObj->AddComponent<engine::TextRenderer>();
    text->fontSize = 0.75f;
    text->outlineWidth = 0.08f;
    text->outlineColor = engine::Color(0.1f, 0.1f, 0.2f);
    text->sortingOrder = kBoostFxOrder + 1;
    auto* visual = root->AddComponent<game::TimerVisual>();
    visual->timerText.Reset(text);
    visual->timerIcon.Reset(icon);
    visual->timerShine.Reset(shine);
    return root;
}

// The streak a used roll-back ball sends backwards.
engine::GameObject* BuildRollbackArrow(engine::World& w) {
    engine::GameObject* root = w.CreateObject("Rollback Arrow");
    auto* r = root->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite("rounded");
    r->size = {0.6f, 0.16f};
    r->color = engine::Color(0.55f, 0.95f, 1.0f);
    r->sortingOrder = kBoostFxOrder;
    return root;
}

// The boost side of one chain ball.
void DecorateBall(engine::GameObject& root, std::shared_ptr<const game::BoostsConfig> shared) {
    const game::BoostsConfig& config = *shared;
    auto* params = root.GetComponent<game::BoostsExtraParameters>();
    auto* ball = root.GetComponent<game::Ball>();
    // Both components must already be on the ball the inner template builds; a ball lacking either
    // is left undecorated.
    if (!params || !ball) return;
    // Copied in the config's order, which IconColor depends on when it uses a position in this
    // list to pick from iconColors.
    params->boostVisuals = config.boostVisuals;
    params->ballVisual.Reset(ball->BallRenderer());
    params->icon.Reset(ball->BallVisualIcon());
    params->text.Reset(ball->BallVisualText());

    auto* idle = root.AddComponent<game::BoostIdle>();
    idle->ballSpriteRenderers.emplace_back(ball->BallRenderer());
    idle->blinkColors = config.blinkColors;
    // The count check keeps a single blink running when a boost is set again on a ball that
    // already blinks. The listener below stops it once the ball's value is no longer a boost.
    params->onBoostSetted.AddListener([idle](engine::Sprite) {
        if (idle->RunningBlinks() == 0) idle->Blinking();
    });
    params->onNotBoostSetted.AddListener([idle] {
        if (idle->RunningBlinks() > 0) idle->StopBlink();
    });

    auto* timer = root.AddComponent<game::BoostTimerVisual>();
    timer->timerVisualTemplate = engine::Template("Boost Timer", BuildTimerVisual);
    timer->moveDistance = config.timer.moveDistance;
    timer->targetScale = config.timer.targetScale;
    timer->fadeCurve = config.timer.fadeCurve;
    auto* arrow = root.AddComponent<game::RollbackArrow>();
    arrow->arrowTemplate = engine::Template("Rollback Arrow", BuildRollbackArrow);
    arrow->duration = config.rollbackArrow.duration;
    arrow->offset = config.rollbackArrow.offset;
    arrow->far = config.rollbackArrow.far;
    params->onBoostSetted.AddListener([timer](engine::Sprite s) { timer->SetIcon(s); });
    // Each kind's icon in its own colour, so the kinds differ at a glance at phone size.
    params->onBoostSetted.AddListener([params, shared](engine::Sprite) {
        if (engine::SpriteRenderer* icon = params->GetBallIcon()) {
            icon->color = IconColor(*params, *shared);
        }
    });
    params->onBoostTimeSetted.AddListener([timer](float t) { timer->SetTime(t); });
    params->isRollbackSetted.AddListener([arrow](bool r) { arrow->SetIsRollback(r); });
    // Used: the boost ball enters its merge.
    ball->OnBeforeMerge.AddListener([params, timer, arrow, shared] {
        // The signal fires for ordinary balls too, and for them no timer or arrow may be launched.
        if (!HasVisual(*params)) return;
        timer->Launch();
        arrow->Launch();
        // The visual is asked for after Launch and may still be null, as may its icon.
        if (game::TimerVisual* v = timer->Visual()) {
            if (engine::SpriteRenderer* icon = v->timerIcon.Get()) {
                // Only the colour changes: the icon's present alpha is carried over, so an icon at
                // 0.4 stays at 0.4 and the timer's fade is not undone.
                icon->color = IconColor(*params, *shared).WithAlpha(icon->color.a);
            }
        }
    });
}

}  // namespace

// Call it once per chain. A second call would wrap the already wrapped template, and each new ball
// would get two sets of blink, timer and arrow.
BoostsWiring WireBoosts(engine::World& w, game::BallsMovementAndGenerator& chain,
                        const game::BoostsConfig& config) {
    BoostsWiring out;
    engine::GameObject* root = w.CreateObject("Boosts");
    out.adapter = root->AddComponent<game::BoostsAdapter>();
    for (const game::BoostEntry& e : config.boosts) {
        if (game::Boost* boost = AddBoost(w, root->transform(), chain, e)) {
            // The config's index is stored with the boost, so the adapter can tell boosts apart by
            // it, not by their place in the list.
            out.adapter->boosts.push_back({e.Index, engine::WeakRef<game::Boost>(boost)});
        }
    }
    out.timeScale = root->AddComponent<game::TimeScaleManager>();
    out.timeScale->timeScaleCurve = config.timeScaleCurve;

    // Balls get their boost side as they are made; the config outlives the scene (it is the
    // process's, or a test's), and the copy keeps the template self-contained.
    auto shared = std::make_shared<const game::BoostsConfig>(config);
    // The original template is copied out before the chain's is replaced. The new one captures
    // this copy; building through chain.BallTemplate instead would make it call itself without
    // end.
    engine::Template inner = chain.BallTemplate;
    // An empty template is left empty, and balls made before this point are not touched.
    if (inner) {
        chain.BallTemplate = engine::Template(inner.name, [inner, shared](engine::World& world) {
            engine::GameObject* o = inner.build(world);
            if (o) DecorateBall(*o, shared);
            return o;
        });
    }
    return out;
}

}  // namespace scenes
