/*
 * Runs the markers at the two ends of a path and builds the object tree they are made from. A
 * marker takes its role from SetStart or SetEnd; the start role also subscribes to ball spawns,
 * and each spawn restarts a scale pulse on the hole. The pulse relies on the resting scale that
 * Start records.
 */
#include "game/chain/hole.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/chain/balls_movement_and_generator.h"

namespace game {

namespace {
void ShowObject(engine::Component* c, bool show) {
    if (c) c->gameObject().SetActive(show);
}
}  // namespace

void Hole::Start() {
    if (hole) restingScale = hole->localScale;
    // Marks restingScale as measured; until then it holds only its default of one.
    hasStarted_ = true;
}

void Hole::SetStart() {
    if (auto* r = rimRenderer.Get()) r->color = rimStartColor;
    if (auto* r = pitRenderer.Get()) r->color = pitStartColor;
    IsEndPoint = false;
    // Dropping the old connection first keeps a repeated call from pulsing twice per spawn, and
    // leaves none behind when there is no notification to connect to.
    spawnListener_.Disconnect();
    if (engine::Notification<>* spawned = BallsMovementAndGenerator::OnBallSpawned())
        spawnListener_ = spawned->Connect([this] { PlaySpawnAnimation(); });
}

void Hole::SetEnd() {
    if (auto* r = rimRenderer.Get()) r->color = rimEndColor;
    if (auto* r = pitRenderer.Get()) r->color = pitEndColor;
    IsEndPoint = true;
    if (auto* end = endSprite.Get()) end->SetActive(true);
    ShowObject(rimRenderer.Get(), false);
    ShowObject(pitRenderer.Get(), false);
    if (hole) hole->gameObject().SetActive(false);
}

void Hole::PlaySpawnAnimation() {
    if (!hole || IsDestroying()) return;
    // A spawn during a pulse starts it over from where the hole is now.
    pulse_.Kill();
    // A marker placed this frame has not started yet: its scale now is its resting scale.
    engine::Vector3 rest = hasStarted_ ? restingScale : hole->localScale;
    // Both targets derive from the resting scale. If they used the current scale, a pulse
    // restarted at 0.9 of a resting 1 would settle at 0.9 and the hole would shrink with each
    // interruption.
    pulse_ = engine::Tweens::NewSequence()
                 .Append(engine::Tweens::DoScale(*hole, rest * kPulseScale, kPulseHalfSeconds))
                 .Append(engine::Tweens::DoScale(*hole, rest, kPulseHalfSeconds))
                 .SetLink(*this);
}

engine::GameObject* Hole::BuildTemplate(engine::World& world) {
    engine::GameObject* root = world.CreateObject("Hole Marker");
    auto* marker = root->AddComponent<Hole>();

    engine::GameObject* holeObj = world.CreateObject("Hole", &root->transform());
    // Rim and pit are children of this transform, so scaling or hiding it carries both along.
    marker->hole = &holeObj->transform();
    // Drawn over the band (order 0) and under the balls (order 2 and up). The hole sprite
    // brings its own shading; the ring round its lip is the darker frame.
    engine::GameObject* rimObj = world.CreateObject("Rim", &holeObj->transform());
    auto* rim = rimObj->AddComponent<engine::SpriteRenderer>();
    rim->sprite = engine::Sprite("ring");
    rim->size = {1.05f, 1.05f};
    rim->sortingOrder = 1;
    rim->color = marker->rimStartColor;
    marker->rimRenderer = rim;
    engine::GameObject* pitObj = world.CreateObject("Pit", &holeObj->transform());
    auto* pit = pitObj->AddComponent<engine::SpriteRenderer>();
    pit->sprite = engine::Sprite("hole");
    pit->size = {0.8f, 0.8f};
    pit->sortingOrder = 1;
    pit->color = marker->pitStartColor;
    marker->pitRenderer = pit;

    // Parented to the root rather than to the hole, so SetEnd can hide the hole and still show
    // this.
    engine::GameObject* endObj = world.CreateObject("End", &root->transform());
    auto* end = endObj->AddComponent<engine::SpriteRenderer>();
    end->sprite = engine::Sprite("hole");
    end->size = {0.85f, 0.85f};
    end->sortingOrder = 1;
    end->color = marker->pitEndColor;
    engine::GameObject* endRingObj = world.CreateObject("End Ring", &endObj->transform());
    auto* endRing = endRingObj->AddComponent<engine::SpriteRenderer>();
    endRing->sprite = engine::Sprite("ring");
    endRing->size = {1.1f, 1.1f};
    endRing->sortingOrder = 1;
    endRing->color = marker->rimEndColor;
    // Hides the ring child too; SetEnd switches both on through endSprite.
    endObj->SetActive(false);
    marker->endSprite = endObj;
    return root;
}

}  // namespace game
