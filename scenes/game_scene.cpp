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
#include "game/level/danger_warning.h"
#include "game/level/game_manager.h"
#include "game/level/level_list.h"
#include "game/level/level_setter.h"
#include "game/level/level_target.h"
#include "game/level/play_holds.h"
#include "game/level/rewards_info.h"
#include "game/merge/merge_effect_templates.h"
#include "game/shooting/player_control_and_shooting.h"
#include "game/startup/game_bootstrapper.h"
#include "game/ui/splash.h"
#include "scenes/adfree_wiring.h"
#include "scenes/ads_wiring.h"
#include "scenes/audio_wiring.h"
#include "scenes/ball_number_fit.h"
#include "scenes/bonus_wiring.h"
#include "scenes/boosts_wiring.h"
#include "scenes/economy_wiring.h"
#include "scenes/game_flow.h"
#include "scenes/game_ui.h"
#include "scenes/merge_visuals_wiring.h"
#include "scenes/notifications_wiring.h"
#include "scenes/palette.h"
#include "scenes/privacy_ui.h"
#include "scenes/scene_registry.h"
#include "scenes/shooting_rig.h"
#include "scenes/skins_wiring.h"
#include "scenes/tutorial_wiring.h"
#include "scenes/widgets_wiring.h"

#include "sdk/analytics/flurry_agent.h"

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
    engine::SpriteRenderer* skin;  // the skin's front picture, over the body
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
    look.skin = w.CreateObject("Skin", &visual)->AddComponent<engine::SpriteRenderer>();
    look.skin->size = look.body->size;
    look.skin->sortingOrder = 2;
    look.icon = w.CreateObject("Icon", &visual)->AddComponent<engine::SpriteRenderer>();
    look.icon->size = {d * 0.6f, d * 0.6f};
    look.icon->sortingOrder = 3;
    auto* textObj = w.CreateObject("Text", &visual);
    // The number rests at 0.4 scale: a revive sets it back there.
    textObj->transform().localScale = {0.4f, 0.4f, 0.4f};
    look.text = textObj->AddComponent<engine::TextRenderer>();
    look.text->outlineWidth = d * 0.03f / 0.4f;
    look.text->outlineColor = engine::Color(0, 0, 0, 0.35f);
    look.text->sortingOrder = 3;
    BallNumberFit::Attach(*look.text, d, 0.4f);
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
    ball->onValueSetted.Connect(params, &game::BoostsExtraParameters::SetBallValue);
    AddChainBallPhysics(*root);
    auto* follower = root->AddComponent<game::LinkObjectWithPoint>();
    follower->Config = &config;
    follower->LinkPoint.Reset(root);
    follower->VisualObject.Reset(visual);
    auto* visibility = root->AddComponent<game::VisibilityCheck>();
    visibility->Renderer.Reset(look.body);
    root->AddComponent<game::BallAnimation>()->ballTransform.Reset(visual);
    AttachBallForm(*root, look.body, look.skin);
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
    AttachBallForm(*root, look.body, look.skin);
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
// edge) or across the path, it comes in mirrored, or from the side, whichever first stays on
// the field and clear of the path.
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
    // The waiting balls read best clear of the chain: a shape whose curl crosses the path is
    // taken only when no shape on the field keeps clear of it.
    // The path's first stretch leaves the same hole the curl comes into: only the rest counts.
    const float clearance = band.width + 0.15f;
    const float leave = path.length() > 0 ? 1.5f / path.length() : 1.0f;
    std::vector<engine::Vector2> pathSamples;
    for (int i = 0; i <= 200; ++i) {
        float t = static_cast<float>(i) / 200;
        bool back = path.close() && t > 1 - leave;  // a closed path comes round to the hole
        if (t > leave && !back) pathSamples.push_back(path.GetPointAt(t).XY());
    }
    auto clearOfPath = [&](engine::Vector2 p) {
        for (engine::Vector2 q : pathSamples)
            if ((p - q).Magnitude() < clearance) return false;
        return true;
    };
    auto shaped = [&](const Shape& shape, bool& fits, bool& clear) {
        std::vector<engine::BandPoint> points = authored;
        fits = clear = true;
        engine::Vector2 previous{};
        for (std::size_t i = 0; i < points.size(); ++i) {
            engine::Vector2 local = points[i].position;
            if (shape.mirror) local.x = -local.x;
            local = rotate(local, shape.quarterTurns * static_cast<float>(M_PI) / 2);
            points[i].position = local;
            engine::Vector2 world = start + rotate(local, turn);
            fits = fits && onField(world);
            for (int k = 1; i > 0 && k <= 4; ++k)  // along the segment from the last point
                clear = clear && clearOfPath(previous + (world - previous) * (k / 4.0f));
            previous = world;
        }
        return points;
    };
    const Shape* chosen = nullptr;
    for (bool needClear : {true, false}) {
        for (const Shape& shape : shapes) {
            bool fits = false, clear = false;
            shaped(shape, fits, clear);
            if (fits && (clear || !needClear)) {
                chosen = &shape;
                break;
            }
        }
        if (chosen) break;
    }
    if (!chosen || (!chosen->mirror && chosen->quarterTurns == 0)) return;
    bool fits = false, clear = false;
    std::vector<engine::BandPoint> points = shaped(*chosen, fits, clear);
    band.Clear();
    for (const engine::BandPoint& p : points)
        band.InsertPointAt(band.PointCount(), p);
}

// A loss is never a surprise: the end hole and the launcher ring pulse red as it nears.
void BuildDangerWarning(engine::World& w, game::BallsMovementAndGenerator* chain,
                        game::ManyBalls* manyBalls) {
    auto* danger = w.CreateObject("Danger Warning")->AddComponent<game::DangerWarning>();
    danger->chain.Reset(chain);
    danger->manyBalls.Reset(manyBalls);
    if (engine::GameObject* launcher = w.Find("Launcher")) {
        for (engine::Transform* part : launcher->transform().Children())
            if (part->gameObject().name == "Rim")
                danger->AddPulse(part->gameObject().GetComponent<engine::SpriteRenderer>());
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
        band->width = config.General.BallOffset * 1.2f;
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
    fieldQueue->onEnqueue.Connect(queueWay, [queueWay](std::int32_t v) { queueWay->Add(v); });
    fieldQueue->onDequeue.Connect(queueWay, [queueWay] { queueWay->Remove(); });
    auto* playerQueue = w.CreateObject("Player Queue")->AddComponent<game::PlayerQueue>();
    playerQueue->levelTarget = level;

    auto* chain = w.CreateObject("Balls")->AddComponent<game::BallsMovementAndGenerator>();
    chain->Config = &config;
    chain->levelTarget.Reset(level);
    chain->BallTemplate = w.GetTemplate("Ball");
    chain->mergeAnimationTemplates = {game::MergeEffectTemplates::Default(),
                                      game::MergeEffectTemplates::Boost()};
    chain->onMerge.AddListener([] { ++Stats().merges; });  // touches no object
    setter->generator.Reset(chain);
    WireBoosts(w, *chain);
    WireMergeVisuals(w, *chain);

    // Losing: the chain reaching the hole or outgrowing its path; the flow sends both to the
    // revive window.
    engine::GameObject* ends = w.CreateObject("End Conditions");
    auto* reachedEnd = ends->AddComponent<game::LastBallReachedEnd>();
    auto* manyBalls = ends->AddComponent<game::ManyBalls>();
    manyBalls->Config = &config;
    chain->onLastBallReachedProgress.Connect(
        reachedEnd, [reachedEnd](float p) { reachedEnd->SetFloatValue(p); });
    setter->onApplyCurve.Connect(
        {setter, manyBalls, queueWayObj, queueBand},
        [setter, manyBalls, queueWayObj, queueBand](engine::BezierCurve* path) {
            manyBalls->SetCurve(*setter->ChainCurve());
            engine::Vector3 start = path->GetPointAt(0);
            queueWayObj->transform().SetPosition(start);
            KeepQueueWayOnScreen(*path, start.XY(), *queueBand);
        });
    chain->onBallsCountReached.Connect(manyBalls,
                                       [manyBalls](std::int32_t n) { manyBalls->SetIntValue(n); });

    SetAutoplay(Settings().autoplay);
    ShootingRig rig = BuildShootingRig(w, w.GetTemplate("Ball"), config, *params);
    if (rig.shooter) {
        rig.shooter->onShoot.AddListener([] { ++Stats().shots; });  // touches no object
        rig.shooter->onShoot.Connect(level, &game::LevelTarget::CommitShot);
    }

    BuildDangerWarning(w, chain, manyBalls);

    auto* start = w.CreateObject("Level Start")->AddComponent<LevelStart>();
    start->fieldQueue.Reset(fieldQueue);
    start->playerQueue.Reset(playerQueue);

    // Once per launch: the start-up sequence behind the splash (a later copy removes itself).
    if (!w.Find("Start-up")) {
        auto* boot = w.CreateObject("Start-up")->AddComponent<game::GameBootstrapper>();
        boot->onRemoteGroup = [](const std::string& group) {
            if (auto* flurry = sdk::analytics::FlurryAgent::Current()) {
                flurry->AddUserPropertyValue("AB_remote_config", group);
            }
        };
    }

    GameUi ui = BuildGameUi(w);
    WireEconomy(w, ui, *level);
    WireGameFlow(w, ui, {manager, level, chain, reachedEnd, manyBalls});
    WireWidgets(w, ui, *level);
    WireBonus(w, ui, {manager, level, chain, rig.shooter, rig.input});
    WireSkins(w, ui);
    WireAdFree(w, ui);
    WireNotifications(w);
    WireAudio(w);
    BuildPrivacy(w, ui);
    WireTutorials(w, ui);
    WireAds(w);
}

}  // namespace scenes
