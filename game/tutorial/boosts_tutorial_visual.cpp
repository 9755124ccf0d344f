/*
 * Lifts a boost ball above the rest by putting a sorting group on its picture, fills the panel
 * from the ball, and opens after a delay. Appear starts the wait, OpenLater checks the ball again
 * before opening, and Hide ends either state. The sorting group is a change made to somebody
 * else's object, so Ungroup undoes it when the ball changes, the check fails, the tutorial hides
 * or this component is destroyed.
 */
#include "game/tutorial/boosts_tutorial_visual.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/tutorial/tutorial_sorting_group.h"
#include "game/ui/localization/localizator.h"

namespace game {

namespace {

// The object that holds the ball's whole picture: the body's parent, else the body itself.
engine::GameObject* VisualOf(BoostsExtraParameters& ball) {
    engine::SpriteRenderer* body = ball.GetBallVisual();
    if (!body) return nullptr;
    engine::Transform* parent = body->transform().Parent();
    return parent ? &parent->gameObject() : &body->gameObject();
}

bool StillABoost(BoostsExtraParameters* ball) {
    // A value below 2 is not enough: it must also match an entry in the ball's boostVisuals.
    if (!ball || ball->BallValue() >= 2) return false;
    for (const auto& v : ball->boostVisuals) {
        if (v.Value == ball->BallValue()) return true;
    }
    return false;
}

}  // namespace

void BoostsTutorialVisual::Appear(BoostsExtraParameters* ball, const std::string& key) {
    if (!ball) return;
    // Restores the previous ball while group_ still points at its group; the same ball keeps the
    // group it has.
    if (ball_.Get() != ball) Ungroup();
    ball_.Reset(ball);
    if (engine::GameObject* visual = VisualOf(*ball); visual && !group_.Get()) {
        auto* group = visual->GetComponent<TutorialSortingGroup>();
        if (!group) group = visual->AddComponent<TutorialSortingGroup>();
        group->sortingLayerName = "Tutorial";
        group->sortingOrder = 200;
        group->Apply();
        group_.Reset(group);
    }
    if (engine::Image* b = background.Get()) {
        if (engine::SpriteRenderer* body = ball->GetBallVisual()) b->sprite = body->sprite;
    }
    if (engine::Image* i = boostIcon.Get()) {
        if (engine::SpriteRenderer* icon = ball->GetBallIcon()) {
            i->sprite = icon->sprite;
            i->color = icon->color.WithAlpha(1);
        }
    }
    if (engine::UIText* d = boostDescription.Get()) d->text = Localizator::GetTextValue(key);
    if (open_) return;  // already up: it now shows the newer ball
    // A newer ball restarts the delay: with openDelay 1, a second Appear at 0.6 s opens at 1.6 s.
    if (waiting_ != 0) StopRoutine(waiting_);
    waiting_ = StartRoutine(OpenLater());
}

engine::Routine BoostsTutorialVisual::OpenLater() {
    co_await engine::WaitSeconds{openDelay};
    // Cleared on both outcomes, so a later Appear or Hide does not try to stop a routine that has
    // ended.
    waiting_ = 0;
    if (!StillABoost(ball_.Get())) {
        Ungroup();
        ball_.Reset(nullptr);
        co_return;
    }
    open_ = true;
    onOpen.Raise();
}

void BoostsTutorialVisual::Hide() {
    if (waiting_ != 0) StopRoutine(waiting_);
    waiting_ = 0;
    Ungroup();
    open_ = false;
    onClose.Raise();
}

void BoostsTutorialVisual::Ungroup() {
    if (TutorialSortingGroup* group = group_.Get()) {
        group->Restore();
        if (!gameObject().world().IsTearingDown()) gameObject().world().Destroy(group);
    }
    group_.Reset(nullptr);
}

void BoostsTutorialVisual::OnDestroy() {
    Ungroup();
}

}  // namespace game
