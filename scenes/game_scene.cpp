#include "scenes/game_scene.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/render/band_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/curve_segmentation.h"
#include "game/chain/game_config.h"
#include "game/chain/hole.h"
#include "game/chain/i_get_field_ball.h"
#include "game/chain/link_object_with_point.h"
#include "game/chain/path_asset.h"
#include "game/chain/start_game_accelerator.h"
#include "game/chain/visibility_check.h"
#include "game/chain/way_visual_build.h"
#include "scenes/palette.h"

namespace scenes {

namespace {

// Stands in for the level's value queue until the level objects are in the scene.
class RandomFieldValues : public engine::Component, public game::IGetFieldBall {
  public:
    std::int32_t Grab() override { return 2 << engine::Random::Range(0, 5); }
};

engine::GameObject* BuildBall(engine::World& w) {
    const game::GameConfig& config = game::GameConfig::Shared();
    float d = config.General.BallOffset;  // touching balls: diameter = spacing
    engine::GameObject* root = w.CreateObject("Ball");
    engine::GameObject* visual = w.CreateObject("Visual", &root->transform());

    auto* glow =
        w.CreateObject("Glow", &visual->transform())->AddComponent<engine::SpriteRenderer>();
    glow->sprite = engine::Sprite("glow");
    glow->size = {d * 1.6f, d * 1.6f};
    glow->color = engine::Color(1, 1, 1, 0.35f);
    glow->sortingOrder = 1;
    auto* body =
        w.CreateObject("Body", &visual->transform())->AddComponent<engine::SpriteRenderer>();
    body->sprite = engine::Sprite("ball");
    body->size = {d * 0.96f, d * 0.96f};
    body->sortingOrder = 2;
    auto* icon =
        w.CreateObject("Icon", &visual->transform())->AddComponent<engine::SpriteRenderer>();
    icon->size = {d * 0.6f, d * 0.6f};
    icon->sortingOrder = 3;
    auto* textObj = w.CreateObject("Text", &visual->transform());
    // The number rests at 0.4 scale: a revive sets it back there.
    textObj->transform().localScale = {0.4f, 0.4f, 0.4f};
    auto* text = textObj->AddComponent<engine::TextRenderer>();
    text->fontSize = d * 0.34f / 0.4f;
    text->lineSpacing = 0.85f;
    text->outlineWidth = d * 0.03f / 0.4f;
    text->outlineColor = engine::Color(0, 0, 0, 0.35f);
    text->sortingOrder = 3;

    auto* params = root->AddComponent<game::BoostsExtraParameters>();
    auto* ball = root->AddComponent<game::Ball>();
    ball->Config = &config;
    ball->Text.Reset(text);
    ball->Renderer.Reset(body);
    ball->Icon.Reset(icon);
    ball->Glow.Reset(glow);
    ball->onValueSetted.AddListener([params](std::int32_t v) { params->SetBallValue(v); });
    auto* follower = root->AddComponent<game::LinkObjectWithPoint>();
    follower->Config = &config;
    follower->LinkPoint.Reset(root);
    follower->VisualObject.Reset(visual);
    auto* visibility = root->AddComponent<game::VisibilityCheck>();
    visibility->Renderer.Reset(body);
    return root;
}

}  // namespace

void RegisterGameTemplates(engine::World& world) {
    world.RegisterTemplate("Ball", BuildBall);
    world.RegisterTemplate("Hole Marker", game::Hole::BuildTemplate);
}

void BuildGameScene(engine::World& w) {
    const game::GameConfig& config = game::GameConfig::Shared();

    auto* cam = w.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 8;
    cam->backgroundColor = Palette::Background;

    w.CreateObject("Start Game Accelerator")->AddComponent<game::StartGameAccelerator>();

    // The authored path stays as data; the chain rides its segmented copy.
    std::vector<std::string> paths = game::PathAsset::List();
    engine::BezierCurve* levelCurve =
        game::PathAsset::Load(w, paths.empty() ? "serpentine" : paths.front());
    engine::BezierCurve* chainPath =
        game::CurveSegmentation::CreateSegmentedCurve(*levelCurve, false);

    engine::GameObject* way = w.CreateObject("Way Visual");
    auto* band = way->AddComponent<engine::BandRenderer>();
    band->color = Palette::Band;
    band->edgeColor = Palette::BandEdge;
    band->width = config.General.BallOffset * 1.3f;
    band->sortingOrder = -10;
    auto* visual = way->AddComponent<game::WayVisualBuild>();
    visual->LevelCurve.Reset(levelCurve);
    visual->Band.Reset(band);
    visual->Point = w.GetTemplate("Hole Marker");
    visual->mode = game::GameModeList::Open;

    auto* chain = w.CreateObject("Balls")->AddComponent<game::BallsMovementAndGenerator>();
    chain->Config = &config;
    chain->SetCurve(chainPath);
    w.CreateObject("Field Values")->AddComponent<RandomFieldValues>();
    chain->BallTemplate = w.GetTemplate("Ball");
}

}  // namespace scenes
