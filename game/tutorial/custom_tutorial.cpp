/*
 * Drives the tutorial's steps: it waits for a field ball that matches the loaded one, shows or
 * hides the hand, stretches the panel and reports progress. Reports go through the class-wide
 * TutorialStep, and the listener connected in Awake sends them to analytics. The reported numbers
 * do not follow the method names: Step_1 reports 0, Step_3 reports 1, Step_4 reports 2 and Step_5
 * reports 3.
 */
#include "game/tutorial/custom_tutorial.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/chain/ball.h"
#include "game/chain/hole.h"
#include "game/tutorial/tutorial_pointer.h"
#include "services/quorvel_analytics/i_analytics.h"

namespace game {

engine::Notification<int> CustomTutorial::TutorialStep;

namespace {

constexpr float kHoleRadius = 0.75f;  // world units the hand and the frame give the end hole

// The screen edges count as inside. Without a camera no ball counts as shown, which leaves
// FindMatch choosing by distance alone.
bool OnScreen(const engine::Camera* cam, engine::Vector3 at) {
    if (!cam) return false;
    engine::Vector2 p = cam->WorldToScreenPoint(at);
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(engine::Screen::width()) &&
           p.y <= static_cast<float>(engine::Screen::height());
}

}  // namespace

void CustomTutorial::Awake() {
    Tutorial::Awake();
    // The notification is static and can outlive this object, while the lambda holds a bare this;
    // OnDestroy must disconnect it.
    stepSender_ = TutorialStep.Connect([this](int step) {
        if (analytics_) analytics_->Send("ev_tut_start", {{"step", step}}, false);
    });
}

void CustomTutorial::OnDestroy() {
    stepSender_.Disconnect();
    Tutorial::OnDestroy();
}

void CustomTutorial::Report(int step) {
    if (!IsFinished()) TutorialStep.Raise(step);
}

void CustomTutorial::Step_1() {
    // A repeated call replaces the running search, so two searches do not both raise onMatchFound.
    if (step1_ != 0) StopRoutine(step1_);
    step1_ = StartRoutine(Step1Check());
}

engine::Routine CustomTutorial::Step1Check() {
    bool firstRun = true;
    for (;;) {
        Ball* match = FindMatch();
        // With fisrtLaunchOfStep1 set, the first pass succeeds even without a match, so listeners
        // of onMatchFound must accept null. Otherwise the search repeats each real second until a
        // ball matches.
        if (match || (firstRun && fisrtLaunchOfStep1)) {
            // From here on, a repeated Step_1 finishes on its first pass, match or not.
            fisrtLaunchOfStep1 = true;
            // Cleared before the raise, so a listener that calls Step_1 again does not stop this
            // routine from inside itself.
            step1_ = 0;
            onMatchFound.Raise(match);
            Report(0);
            co_return;
        }
        firstRun = false;
        co_await engine::WaitRealSeconds{1};
    }
}

void CustomTutorial::StretchPanel() {
    engine::RectTransform* p = panel.Get();
    if (!p) return;
    p->anchorMin = {0, 0};
    p->anchorMax = {1, 1};
    p->transform().localScale = {1, 1, 0};
    p->anchoredPosition = {0, 0};
    p->sizeDelta = {0, 0};
}

void CustomTutorial::Step_3() {
    if (engine::GameObject* hand = pointer.Get()) hand->SetActive(false);
    StretchPanel();
    Report(1);
}

void CustomTutorial::Step_4() {
    if (engine::GameObject* hand = pointer.Get()) {
        hand->SetActive(true);
        // Without an end hole the hand is still shown, but its target is not changed.
        if (Hole* end = FindEndHole()) {
            if (auto* follow = hand->GetComponent<TutorialPointer>())
                follow->Link(TutorialTarget::Field(&end->gameObject(), kHoleRadius));
        }
    }
    StretchPanel();
    Report(2);
}

void CustomTutorial::Step_5() {
    if (engine::GameObject* hand = pointer.Get()) hand->SetActive(false);
    Report(3);
}

Ball* CustomTutorial::FindMatch() const {
    const engine::World& world = gameObject().world();
    std::vector<Ball*> balls = world.FindObjectsOfType<Ball>();
    Ball* loaded = nullptr;
    for (Ball* b : balls) {
        if (b->IsAttachedtoPlayer()) {
            loaded = b;
            break;
        }
    }
    if (!loaded) return nullptr;
    const engine::Camera* cam = engine::Camera::MainIn(world);
    engine::Vector3 shooter = loaded->transform().Position();
    Ball* best = nullptr;
    bool bestShown = false;
    float bestDistance = 0;
    for (Ball* b : balls) {
        if (b == loaded || b->IsAttachedtoPlayer() || b->CurrentValue() != loaded->CurrentValue())
            continue;
        engine::Vector3 at = b->transform().Position();
        bool shown = OnScreen(cam, at);
        float d = engine::Vector2::Distance(at.XY(), shooter.XY());
        // A ball on screen beats one off screen at any distance; distance decides between balls
        // that are alike in this. Off screen at 2 loses to on screen at 5, which then loses to on
        // screen at 3. On a tie the earlier ball stays.
        if (!best || (shown && !bestShown) || (shown == bestShown && d < bestDistance)) {
            best = b;
            bestShown = shown;
            bestDistance = d;
        }
    }
    return best;
}

Hole* CustomTutorial::FindEndHole() const {
    for (Hole* h : gameObject().world().FindObjectsOfType<Hole>()) {
        if (h->IsEndPoint) return h;
    }
    return nullptr;
}

}  // namespace game
