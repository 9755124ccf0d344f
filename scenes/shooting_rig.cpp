/*
 * Builds the shooting side of the play field in code: physics, level objects, launcher, aim trace
 * and input. BuildShootingRig runs the whole order: physics and field first, then the launcher,
 * then the trace that listens to the shooter's events, and last the input and the optional bot,
 * which need the shooter. Chain balls are made elsewhere and get their collider through
 * AddChainBallPhysics. Launcher and ghost sizes follow the ball spacing of the config. The
 * autoplay flag is the one piece of state kept here, and it is read while a rig is being built, so
 * it must be set before that.
 */
#include "scenes/shooting_rig.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/math/ray.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/composite_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/bot/autoplay_bot.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/game_config.h"
#include "game/chain/portal.h"
#include "game/chain/underground.h"
#include "game/level/level_params.h"
#include "game/shooting/gun.h"
#include "game/shooting/player_control_and_shooting.h"
#include "game/shooting/richochet.h"
#include "game/shooting/shooter_input.h"
#include "game/shooting/trace.h"
#include "game/shooting/trace_material.h"
#include "game/shooting/trace_target.h"
#include "scenes/ball_number_fit.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Vector2;

bool autoplay = false;

/// Colours of the launcher, the aim line and the field objects.
struct RigColors {
    // The gun cells in skins_ui.cpp repeat the base, barrel and rim colours; change them in both
    // places.
    static constexpr Color LauncherBase = Color::Hex(0x27305a);
    static constexpr Color Barrel = Color::Hex(0x4a5a99);
    static constexpr Color Rim = Color::Hex(0x9fb2ff, 0.85f);
    static constexpr Color TraceDots = Color(1, 1, 1, 0.72f);
    static constexpr Color Rail = Color::Hex(0x56679f);
    static constexpr Color RailShine = Color::Hex(0xb4c3ff, 0.85f);
    static constexpr Color PortalIn = Color::Hex(0xb56dff);
    static constexpr Color PortalOut = Color::Hex(0xffa54f);
    static constexpr Color UndergroundFill = Color::Hex(0x070a16, 0.6f);
    static constexpr Color UndergroundEdge = Color::Hex(0x6f7fbf, 0.8f);
};

// Drawing orders: rails under the balls, the underground cover over the chain (balls pass
// under it), the aim line and the ghost under the launcher, the loaded ball (102) on top.
constexpr int kRailOrder = -4;
// The rails' shine (-4 + 1) shares this order with the portal glow; the portal ring takes one
// more, -2.
constexpr int kPortalOrder = -3;
constexpr int kUndergroundOrder = 50;
constexpr int kGhostOrder = 101;
// The barrel takes one less, 98, so the base covers its lower end.
constexpr int kLauncherOrder = 99;

constexpr float kTraceWidth = 0.11f;
// One dash per this length along the line. A strip quad repeats its picture at most 64
// times, and a segment runs up to 20 units (the open end): longer than 20 / 64.
constexpr float kTraceDotLength = 0.34f;

// Leaves the new child's position alone. A caller that needs an offset sets localPosition on the
// returned renderer's transform, as the barrel and the underground cover do.
engine::SpriteRenderer* AddSprite(engine::World& w, engine::Transform* parent, const char* name,
                                  const char* sprite, Vector2 size, Color color, int order) {
    engine::GameObject* o = w.CreateObject(name, parent);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite(sprite);
    r->size = size;
    r->color = color;
    r->sortingOrder = order;
    return r;
}

// Draws the points as given, flat at z 0 and equally wide at both ends. It does not close a loop:
// for a closed outline the caller repeats the first point at the end.
engine::LineRenderer* AddLine(engine::GameObject& o, const std::vector<Vector2>& points,
                              float width, Color color, int order) {
    auto* line = o.AddComponent<engine::LineRenderer>();
    std::vector<engine::Vector3> positions;
    for (Vector2 p : points)
        positions.push_back({p.x, p.y, 0});
    line->SetPositions(positions);
    line->SetWidth(width, width);
    line->startColor = line->endColor = color;
    line->numCapVertices = 4;
    line->sortingOrder = order;
    return line;
}

// The collider and both lines take the same points, so the rail is drawn where the ball bounces.
// The wall object is not moved, which keeps the points in field coordinates. The shine gets its
// own child object because each object here carries one line.
void BuildWall(engine::World& w, const game::LevelParams::Wall& wall) {
    engine::GameObject* o = w.CreateObject("Wall");
    o->layer = engine::Layers::Target;
    o->AddComponent<engine::EdgeCollider2D>()->SetPoints(wall.points);
    o->AddComponent<game::Richochet>();
    AddLine(*o, wall.points, 0.16f, RigColors::Rail, kRailOrder);
    AddLine(*w.CreateObject("Shine", &o->transform()), wall.points, 0.05f, RigColors::RailShine,
            kRailOrder + 1);
}

// A portal leads one way: the trigger and the Portal component sit at `a`, while `b` is just a
// picture and a transform to come out at. The exit is made first because the portal needs its
// transform.
void BuildPortal(engine::World& w, const game::LevelParams::PortalPair& pair) {
    float r = pair.radius;
    engine::GameObject* exit = w.CreateObject("Portal Exit");
    exit->transform().localPosition = {pair.b.x, pair.b.y, 0};
    AddSprite(w, &exit->transform(), "Glow", "glow", {r * 2.6f, r * 2.6f},
              RigColors::PortalOut.WithAlpha(0.3f), kPortalOrder);
    AddSprite(w, &exit->transform(), "Ring", "ring", {r * 1.5f, r * 1.5f}, RigColors::PortalOut,
              kPortalOrder + 1);

    // On "Default": the aim line looks straight through a portal.
    engine::GameObject* o = w.CreateObject("Portal");
    o->transform().localPosition = {pair.a.x, pair.a.y, 0};
    auto* trigger = o->AddComponent<engine::CircleCollider2D>();
    trigger->SetRadius(r);
    trigger->SetIsTrigger(true);
    auto* portal = o->AddComponent<game::Portal>();
    portal->SetExit(&exit->transform());
    if (pair.overrideDirection) {
        // Normalized, so the length in the level data does not matter: (3, 4) becomes (0.6, 0.8).
        // Without the override the component keeps its own defaults.
        Vector2 d = pair.direction.Normalized();
        portal->overrideDirection = true;
        portal->direction = {d.x, d.y, 0};
    }
    AddSprite(w, &o->transform(), "Glow", "glow", {r * 3.2f, r * 3.2f},
              RigColors::PortalIn.WithAlpha(0.35f), kPortalOrder);
    // Twice the radius, so the ring's picture is as wide as the trigger: radius 0.5 gives a ring 1
    // unit across.
    AddSprite(w, &o->transform(), "Ring", "ring", {r * 2, r * 2}, RigColors::PortalIn,
              kPortalOrder + 1);
}

// Both kinds of zone fill the collider and `outline`; the edge line is then drawn from `outline`
// alike for both. A box also gets a filled cover, a polygon just the edge.
void BuildUnderground(engine::World& w, const game::LevelParams::UndergroundZone& zone) {
    engine::GameObject* o = w.CreateObject("Underground");
    o->layer = engine::Layers::Target;
    auto* shape = o->AddComponent<engine::CompositeCollider2D>();
    shape->SetIsTrigger(true);
    std::vector<Vector2> outline;
    if (zone.isBox) {
        shape->AddBox(zone.center, zone.size);
        Vector2 h = zone.size * 0.5f;
        Vector2 c = zone.center;
        // Corners in order round the box, so that the line does not cross itself. Centre (1, 2)
        // and size (4, 2) give (-1, 1), (3, 1), (3, 3), (-1, 3).
        outline = {c + Vector2{-h.x, -h.y}, c + Vector2{h.x, -h.y}, c + Vector2{h.x, h.y},
                   c + Vector2{-h.x, h.y}};
        engine::SpriteRenderer* fill = AddSprite(w, &o->transform(), "Cover", "rounded", zone.size,
                                                 RigColors::UndergroundFill, kUndergroundOrder);
        // The zone object stays at the origin because its shape is in field coordinates, so the
        // cover has to be moved to the centre itself.
        fill->transform().localPosition = {c.x, c.y, 0};
    } else {
        shape->AddPolygon(zone.polygon);
        outline = zone.polygon;
    }
    o->AddComponent<game::Underground>();
    // Repeats the first point to close the loop, five points for a box. A polygon zone must bring
    // at least one point, since front() needs one.
    outline.push_back(outline.front());
    engine::LineRenderer* edge = AddLine(*w.CreateObject("Edge", &o->transform()), outline, 0.07f,
                                         RigColors::UndergroundEdge, kUndergroundOrder + 1);
    // A circle repeated every 0.16 units makes the edge a row of dots.
    edge->sprite = engine::Sprite("circle");
    edge->tileLength = 0.16f;
}

}  // namespace

void SetAutoplay(bool on) {
    autoplay = on;
}

bool AutoplayEnabled() {
    return autoplay;
}

void SetUpShootingPhysics(engine::World& world) {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
    physics.SetGravity({0, 0});
    // The last argument says whether to ignore the pair: false keeps contacts between the two
    // layers on, which connectors need to touch chain balls.
    physics.IgnoreLayerCollision(engine::Layers::Default, engine::Layers::Target, false);
}

void AddChainBallPhysics(engine::GameObject& ballRoot) {
    game::Ball* ball = ballRoot.GetComponent<game::Ball>();
    // A root without a Ball, or a Ball without a config yet, falls back to a spacing of 0.5. Half
    // the spacing as radius (0.25 for 0.5) makes neighbours one spacing apart just touch.
    float spacing = ball && ball->Config ? ball->Config->General.BallOffset : 0.5f;
    auto* circle = ballRoot.AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(spacing * 0.5f);
    circle->SetIsTrigger(true);
    ballRoot.layer = engine::Layers::Target;
}

// The parts are handed to TraceTarget, and no number is written here. For a diameter of 0.5 the
// ball is 0.48 wide, a little under a real one's spacing, and the glow 0.85.
engine::GameObject* BuildTraceTarget(engine::World& w, float diameter) {
    float d = diameter;
    engine::GameObject* root = w.CreateObject("Trace Target");
    auto* ghost = root->AddComponent<game::TraceTarget>();
    ghost->trans.Reset(root);
    ghost->glow.Reset(AddSprite(w, &root->transform(), "Glow", "glow", {d * 1.7f, d * 1.7f},
                                Color(1, 1, 1, 0.3f), kGhostOrder));
    ghost->ball.Reset(AddSprite(w, &root->transform(), "Ball", "ball", {d * 0.96f, d * 0.96f},
                                Color(1, 1, 1, 0.55f), kGhostOrder));
    auto* text = w.CreateObject("Text", &root->transform())->AddComponent<engine::TextRenderer>();
    text->color = Color(1, 1, 1, 0.85f);
    text->sortingOrder = kGhostOrder;
    BallNumberFit::Attach(*text, d, 1.0f);
    ghost->value.Reset(text);
    return root;
}

// An empty list builds nothing of its kind, so a level may go without walls, portals or zones.
void BuildLevelField(engine::World& world, const game::LevelParams& level) {
    for (const auto& wall : level.walls)
        BuildWall(world, wall);
    for (const auto& portal : level.portals)
        BuildPortal(world, portal);
    for (const auto& zone : level.underground)
        BuildUnderground(world, zone);
}

ShootingRig BuildShootingRig(engine::World& w, const engine::Template& ballTemplate,
                             const game::GameConfig& config, const game::LevelParams& level) {
    ShootingRig rig;
    SetUpShootingPhysics(w);
    BuildLevelField(w, level);
    const float d = config.General.BallOffset;
    const engine::Vector3 at{kLauncherX, kLauncherY, 0};

    // The spawn point does not turn with the launcher, so the press pushes the loaded ball
    // straight along the aim.
    engine::GameObject* spawnPoint = w.CreateObject("Spawn Point");
    spawnPoint->transform().localPosition = at;

    engine::GameObject* launcher = w.CreateObject("Launcher");
    launcher->transform().localPosition = at;
    auto* barrel = AddSprite(w, &launcher->transform(), "Barrel", "rounded", {d * 0.8f, d * 1.9f},
                             RigColors::Barrel, kLauncherOrder - 1);
    // The barrel is 1.9 d long and centred d above the pivot, so it reaches from 0.05 d to 1.95 d.
    // The base, 1.2 d in radius, hides the lower part and leaves 0.75 d in sight. As a child of
    // the launcher it turns with it.
    barrel->transform().localPosition = {0, d * 1.0f, 0};
    AddSprite(w, &launcher->transform(), "Base", "circle", {d * 2.4f, d * 2.4f},
              RigColors::LauncherBase, kLauncherOrder);
    AddSprite(w, &launcher->transform(), "Rim", "ring", {d * 1.55f, d * 1.55f}, RigColors::Rim,
              kLauncherOrder);
    auto* gun = launcher->AddComponent<game::Gun>();
    // The gun and the shooter keep a pointer to the caller's config, so the config must outlive
    // the rig.
    gun->config = &config;
    gun->gun.Reset(barrel);
    auto* shooter = launcher->AddComponent<game::PlayerControlAndShooting>();
    shooter->Config = &config;
    shooter->SpawnPoint.Reset(spawnPoint);
    shooter->BallTemplate = ballTemplate;
    rig.shooter = shooter;

    engine::GameObject* traceObj = w.CreateObject("Trace");
    engine::GameObject* lineTemplate = w.CreateObject("Trace Line", &traceObj->transform());
    lineTemplate->SetActive(false);  // a template only: never drawn itself
    auto* look = lineTemplate->AddComponent<engine::LineRenderer>();
    look->sprite = engine::Sprite("circle");
    look->tileLength = kTraceDotLength;
    look->widthMultiplier = kTraceWidth;
    look->startColor = look->endColor = RigColors::TraceDots;
    auto* trace = traceObj->AddComponent<game::Trace>();
    trace->line.Reset(look);
    // `d` is captured by value because the factory can run after this function has returned.
    trace->traceTargetTemplate = engine::Template(
        "Trace Target", [d](engine::World& world) { return BuildTraceTarget(world, d); });
    // Works on the same template renderer that the trace was given above.
    traceObj->AddComponent<game::TraceMaterial>()->trace.Reset(look);
    rig.trace = trace;

    // The trace follows the shooter's gesture: it appears on the press, is updated while the
    // finger holds and moves, and goes on the pull.
    shooter->onPress.Connect(trace, &game::Trace::ShowTrace);
    shooter->onHoldAndMove.Connect(trace, &game::Trace::OnHoldAndMove);
    shooter->onPull.Connect(trace, &game::Trace::HideTrace);

    rig.input = w.CreateObject("Shooter Input")->AddComponent<game::ShooterInput>();
    rig.input->shooter.Reset(shooter);

    // The bot needs both the shooter and the trace, so it comes last. With autoplay off rig.bot
    // stays null, and users of the rig must check it.
    if (autoplay) {
        rig.bot = w.CreateObject("Autoplay Bot")->AddComponent<game::AutoplayBot>();
        rig.bot->shooter.Reset(shooter);
        rig.bot->trace.Reset(trace);
    }
    return rig;
}

}  // namespace scenes
