#include "scenes/game_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"
#include "engine/render/band_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/chain/ball.h"
#include "game/chain/ball_animation.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/field_queue.h"
#include "game/chain/game_config.h"
#include "game/chain/hole.h"
#include "game/chain/last_ball_reached_end.h"
#include "game/chain/link_object_with_point.h"
#include "game/chain/many_balls.h"
#include "game/chain/path_asset.h"
#include "game/chain/player_queue.h"
#include "game/chain/queue_ball.h"
#include "game/chain/queue_way_curve.h"
#include "game/chain/start_game_accelerator.h"
#include "game/chain/visibility_check.h"
#include "game/chain/way_visual_build.h"
#include "game/level/game_manager.h"
#include "game/level/level_list.h"
#include "game/level/level_setter.h"
#include "game/level/level_target.h"
#include "game/level/play_holds.h"
#include "game/level/rewards_info.h"
#include "game/merge/merge_effect_templates.h"
#include "game/shooting/player_control_and_shooting.h"
#include "game/startup/splash_starter.h"
#include "game/ui/splash.h"
#include "scenes/game_flow.h"
#include "scenes/game_ui.h"
#include "scenes/merge_visuals_wiring.h"
#include "scenes/palette.h"
#include "scenes/scene_registry.h"
#include "scenes/shooting_rig.h"

namespace scenes {

namespace {

/// Fills both look-ahead queues once every level object has started.
class LevelStart : public engine::Component {
public:
    engine::WeakRef<game::FieldQueue> fieldQueue;
    engine::WeakRef<game::PlayerQueue> playerQueue;
    void Start() override {
        if (auto* q = fieldQueue.Get()) q->Init();
        if (auto* q = playerQueue.Get()) q->Init();
    }
};

struct BallLook {
    engine::SpriteRenderer* glow;
    engine::SpriteRenderer* body;
    engine::SpriteRenderer* icon;
    engine::TextRenderer* text;
};

// The picture of a ball: glow, body, boost icon and number, `d` world units across.
BallLook BuildBallPicture(engine::World& w, engine::Transform& visual, float d) {
    BallLook look{};
    look.glow = w.CreateObject("Glow", &visual)->AddComponent<engine::SpriteRenderer>();
    look.glow->sprite = engine::Sprite("glow");
    look.glow->size = {d * 1.6f, d * 1.6f};
    look.glow->color = engine::Color(1, 1, 1, 0.35f);
    look.glow->sortingOrder = 1;
    look.body = w.CreateObject("Body", &visual)->AddComponent<engine::SpriteRenderer>();
    look.body->sprite = engine::Sprite("ball");
    look.body->size = {d * 0.96f, d * 0.96f};
    look.body->sortingOrder = 2;
    look.icon = w.CreateObject("Icon", &visual)->AddComponent<engine::SpriteRenderer>();
    look.icon->size = {d * 0.6f, d * 0.6f};
    look.icon->sortingOrder = 3;
    auto* textObj = w.CreateObject("Text", &visual);
    // The number rests at 0.4 scale: a revive sets it back there.
    textObj->transform().localScale = {0.4f, 0.4f, 0.4f};
    look.text = textObj->AddComponent<engine::TextRenderer>();
    look.text->fontSize = d * 0.34f / 0.4f;
    look.text->lineSpacing = 0.85f;
    look.text->outlineWidth = d * 0.03f / 0.4f;
    look.text->outlineColor = engine::Color(0, 0, 0, 0.35f);
    look.text->sortingOrder = 3;
    return look;
}

engine::GameObject* BuildBall(engine::World& w) {
    const game::GameConfig& config = game::GameConfig::Shared();
    float d = config.General.BallOffset;  // touching balls: diameter = spacing
    engine::GameObject* root = w.CreateObject("Ball");
    engine::GameObject* visual = w.CreateObject("Visual", &root->transform());
    BallLook look = BuildBallPicture(w, visual->transform(), d);

    auto* params = root->AddComponent<game::BoostsExtraParameters>();
    auto* ball = root->AddComponent<game::Ball>();
    ball->Config = &config;
    ball->Text.Reset(look.text);
    ball->Renderer.Reset(look.body);
    ball->Icon.Reset(look.icon);
    ball->Glow.Reset(look.glow);
    ball->onValueSetted.AddListener([params](std::int32_t v) { params->SetBallValue(v); });
    AddChainBallPhysics(*root);
    auto* follower = root->AddComponent<game::LinkObjectWithPoint>();
    follower->Config = &config;
    follower->LinkPoint.Reset(root);
    follower->VisualObject.Reset(visual);
    auto* visibility = root->AddComponent<game::VisibilityCheck>();
    visibility->Renderer.Reset(look.body);
    root->AddComponent<game::BallAnimation>()->ballTransform.Reset(visual);
    return root;
}

constexpr float kQueueBallScale = 0.7f;  // queue balls are shown smaller than chain balls

engine::GameObject* BuildQueueBall(engine::World& w) {
    const game::GameConfig& config = game::GameConfig::Shared();
    float d = config.General.BallOffset * kQueueBallScale;
    engine::GameObject* root = w.CreateObject("Queue Ball");
    engine::GameObject* visual = w.CreateObject("Visual", &root->transform());
    BallLook look = BuildBallPicture(w, visual->transform(), d);
    look.glow->color.a = 0.2f;
    auto* ball = root->AddComponent<game::QueueBall>();
    ball->Config = &config;
    ball->Text.Reset(look.text);
    ball->Renderer.Reset(look.body);
    ball->Glow.Reset(look.glow);
    auto* follower = root->AddComponent<game::LinkObjectWithPoint>();
    follower->Config = &config;
    follower->LinkPoint.Reset(root);
    follower->VisualObject.Reset(visual);
    return root;
}

// Tunables of the level object: assets/level_target.json (every field optional).
void ReadLevelTargetTunables(game::LevelTarget& target) {
    const char* file = "level_target.json";
    if (!engine::Assets::Exists(file)) return;
    nlohmann::json json = engine::Assets::ReadJson(file);
    engine::JsonReader r(file, json);
    target.boostAppearProbability = r.Int("boostAppearProbability", target.boostAppearProbability);
    target.testSequence = r.Bool("testSequence", false);
    target.test = r.Bool("test", false);
    if (r.Has("testSequenceList")) {
        for (const engine::JsonReader& v : r.Array("testSequenceList")) {
            target.testSequenceList.push_back(v.AsInt());
        }
    }
    if (target.testSequence && target.testSequenceList.empty()) {
        r.Fail("testSequenceList", "test mode needs at least one value");
    }
}

// The field queue's way curls away from the start hole; the way look turns it to face the
// path's first segment. Where that would take the curl off the field (a path starting at the
// edge), it comes in mirrored, or from the side, whichever first stays on the field.
void KeepQueueWayOnScreen(const engine::BezierCurve& path, engine::Vector2 start,
                          engine::BandRenderer& band) {
    if (path.pointCount() < 2 || band.PointCount() == 0) return;
    engine::Vector2 first = path.GetAnchor(0)->position().XY();
    engine::Vector2 second = path.GetAnchor(1)->position().XY();
    float turn = -engine::Vector2::Angle(engine::Vector2::Up(), second - first) *
                 static_cast<float>(M_PI) / 180.0f;
    auto rotate = [](engine::Vector2 v, float a) {
        return engine::Vector2{v.x * std::cos(a) - v.y * std::sin(a),
                               v.x * std::sin(a) + v.y * std::cos(a)};
    };
    // The field less a ball's margin, below the top bar.
    auto onField = [](engine::Vector2 p) {
        return std::abs(p.x) <= 4.2f && p.y >= -6.8f && p.y <= 6.6f;
    };
    struct Shape {
        bool mirror;
        float quarterTurns;
    };
    const Shape shapes[] = {{false, 0}, {true, 0}, {false, 1}, {true, -1}, {false, -1}, {true, 1}};
    const std::vector<engine::BandPoint> authored = band.Points();
    for (const Shape& shape : shapes) {
        std::vector<engine::BandPoint> points = authored;
        bool fits = true;
        for (engine::BandPoint& p : points) {
            engine::Vector2 local = p.position;
            if (shape.mirror) local.x = -local.x;
            local = rotate(local, shape.quarterTurns * static_cast<float>(M_PI) / 2);
            p.position = local;
            fits = fits && onField(start + rotate(local, turn));
        }
        if (!fits) continue;
        if (shape.mirror || shape.quarterTurns != 0) {
            band.Clear();
            for (const engine::BandPoint& p : points)
                band.InsertPointAt(band.PointCount(), p);
        }
        return;
    }
}

}  // namespace

void RegisterGameTemplates(engine::World& world) {
    world.RegisterTemplate("Ball", BuildBall);
    world.RegisterTemplate("Queue Ball", BuildQueueBall);
    world.RegisterTemplate("Hole Marker", game::Hole::BuildTemplate);
    world.RegisterTemplate("UI/Splash", BuildSplash);
}

void BuildGameScene(engine::World& w) {
    const game::GameConfig& config = game::GameConfig::Shared();

    // A fresh level scene runs no boost: play runs at full speed once nothing holds it (the
    // windows of the last scene gave their holds back as they went).
    game::PlayHolds::SetPlayTimeScale(1);
    SetUpShootingPhysics(w);
    auto* cam = w.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 8;
    // The view sits a little high, so the paths' top rows clear the score bar.
    cam->transform().SetPosition({0, 0.85f, 0});
    cam->backgroundColor = Palette::Background;

    auto* manager = w.CreateObject("Game Manager")->AddComponent<game::GameManager>();
    w.CreateObject("Start Game Accelerator")->AddComponent<game::StartGameAccelerator>();

    auto* level = w.CreateObject("Level")->AddComponent<game::LevelTarget>();
    level->levels = game::LevelList::Read();
    level->levelsRewardInfo = game::RewardsInfo::Read();
    ReadLevelTargetTunables(*level);
    const game::LevelParams* params = level->CurrentParams();
    if (!params) throw engine::AssetError(std::string(game::LevelList::kIndexFile) + ": no levels");
    engine::Log::Info("Level " + std::to_string(game::LevelTarget::CurrentLevel() + 1) + " (" +
                      params->name + ")");

    // The level setter picks the path (the level's own, else one of all paths) when it
    // starts; the chain rides a segmented copy and both way looks wait for it.
    auto* setter = w.CreateObject("Level Setter")->AddComponent<game::LevelSetter>();
    setter->levelTarget.Reset(level);
    setter->SetMode(params->mode);
    if (params->levelTemplate.empty()) {
        engine::GameObject* pool = w.CreateObject("Paths");
        for (const std::string& name : game::PathAsset::List()) {
            setter->curves.emplace_back(game::PathAsset::Load(w, name, &pool->transform()));
        }
    }

    // The field queue's way: a short band curling into the start hole.
    engine::GameObject* queueWayObj = w.CreateObject("Field Queue Way");
    auto* queueBand = queueWayObj->AddComponent<engine::BandRenderer>();
    queueBand->color = Palette::QueueBand;
    queueBand->width = config.General.BallOffset * kQueueBallScale * 1.25f;
    queueBand->sortingOrder = -9;
    queueBand->InsertPointAt(0, {{1.35f, -0.95f}, {}, {}, 1});
    queueBand->InsertPointAt(1, {{0.6f, -0.7f}, {}, {}, 1});
    queueBand->InsertPointAt(2, {{0, 0}, {}, {}, 1});
    auto* queueWay = queueWayObj->AddComponent<game::QueueWayCurve>();
    queueWay->config = &config;
    queueWay->ballTemplate = w.GetTemplate("Queue Ball");
    queueWay->shape.Reset(queueBand);
    queueWay->useStartLevelCoordinates = true;
    queueWay->stepReduceCoefficient = kQueueBallScale;

    // Two looks of the way, open (with holes) and closed; the setter keeps the one it needs.
    auto buildWay = [&](const char* name, game::GameModeList mode) {
        engine::GameObject* way = w.CreateObject(name);
        auto* band = way->AddComponent<engine::BandRenderer>();
        band->color = Palette::Band;
        band->edgeColor = Palette::BandEdge;
        band->width = config.General.BallOffset * 1.3f;
        band->closed = mode == game::GameModeList::Close;
        band->sortingOrder = -10;
        auto* visual = way->AddComponent<game::WayVisualBuild>();
        visual->Band.Reset(band);
        visual->Point = w.GetTemplate("Hole Marker");
        visual->mode = mode;
        visual->fieldQueue = &queueWayObj->transform();
        return visual;
    };
    setter->openWay.Reset(buildWay("Open Way", game::GameModeList::Open));
    setter->closeWay.Reset(buildWay("Close Way", game::GameModeList::Close));

    auto* fieldQueue = w.CreateObject("Field Queue")->AddComponent<game::FieldQueue>();
    fieldQueue->levelTarget = level;
    fieldQueue->onEnqueue.AddListener([queueWay](std::int32_t v) { queueWay->Add(v); });
    fieldQueue->onDequeue.AddListener([queueWay] { queueWay->Remove(); });
    auto* playerQueue = w.CreateObject("Player Queue")->AddComponent<game::PlayerQueue>();
    playerQueue->levelTarget = level;

    auto* chain = w.CreateObject("Balls")->AddComponent<game::BallsMovementAndGenerator>();
    chain->Config = &config;
    chain->levelTarget.Reset(level);
    chain->BallTemplate = w.GetTemplate("Ball");
    chain->mergeAnimationTemplates = {game::MergeEffectTemplates::Default(),
                                      game::MergeEffectTemplates::Boost()};
    chain->onMerge.AddListener([] { ++Stats().merges; });
    setter->generator.Reset(chain);
    WireMergeVisuals(w, *chain);

    // Losing: the chain reaching the hole or outgrowing its path; the flow sends both to the
    // revive window.
    engine::GameObject* ends = w.CreateObject("End Conditions");
    auto* reachedEnd = ends->AddComponent<game::LastBallReachedEnd>();
    auto* manyBalls = ends->AddComponent<game::ManyBalls>();
    manyBalls->Config = &config;
    chain->onLastBallReachedProgress.AddListener(
        [reachedEnd](float p) { reachedEnd->SetFloatValue(p); });
    setter->onApplyCurve.AddListener(
        [setter, manyBalls, queueWayObj, queueBand](engine::BezierCurve* path) {
            manyBalls->SetCurve(*setter->ChainCurve());
            engine::Vector3 start = path->GetPointAt(0);
            queueWayObj->transform().SetPosition(start);
            KeepQueueWayOnScreen(*path, start.XY(), *queueBand);
        });
    chain->onBallsCountReached.AddListener(
        [manyBalls](std::int32_t n) { manyBalls->SetIntValue(n); });

    SetAutoplay(Settings().autoplay);
    ShootingRig rig = BuildShootingRig(w, w.GetTemplate("Ball"), config, *params);
    if (rig.shooter) {
        rig.shooter->onShoot.AddListener([] { ++Stats().shots; });
        rig.shooter->onShoot.AddListener([level] { level->CommitShot(); });
    }

    auto* start = w.CreateObject("Level Start")->AddComponent<LevelStart>();
    start->fieldQueue.Reset(fieldQueue);
    start->playerQueue.Reset(playerQueue);

    // Once per launch: the splash over everything until start-up is done.
    if (!w.Find("Start-up")) {
        engine::GameObject* startup = w.CreateObject("Start-up");
        w.DontDestroyOnLoad(startup);
        engine::GameObject* splash = w.Instantiate("UI/Splash");
        w.DontDestroyOnLoad(splash);
        startup->AddComponent<game::SplashStarter>()->splash.Reset(
            splash->GetComponent<game::Splash>());
    }

    GameUi ui = BuildGameUi(w);
    WireGameFlow(w, ui, {manager, level, chain, reachedEnd, manyBalls});
}

}  // namespace scenes
