#pragma once

#include "engine/core/connection.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"
#include "game/tutorial/tutorial.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class Ball;
class Hole;

/// The first level's tutorial: a frame tutorial whose steps show the hand and lay out the
/// panel, and report each step reached (`TutorialStep`, sent to analytics as "ev_tut_start").
/// The steps are targets of the frames' events.
class CustomTutorial : public Tutorial {
public:
    /// The hand; its TutorialPointer follows the point it is linked to.
    engine::WeakRef<engine::GameObject> pointer;
    /// The frame's panel: the text's region, stretched over the whole screen by some steps.
    engine::WeakRef<engine::RectTransform> panel;
    /// A step reached, with its number (0 to 3).
    static engine::Notification<int> TutorialStep;
    /// Step_1 has passed once: a second Step_1 passes at once.
    bool fisrtLaunchOfStep1 = false;
    /// Step_1 passed, with the field ball that matches the shooter's (none when it passed only
    /// because it had passed before).
    engine::SceneEvent<Ball*> onMatchFound;

    /// Waits, checking at once and then every second of real time, for a ball on the field
    /// with the shooter's value; then reports step 0.
    void Step_1();
    /// Hides the hand and stretches the panel; reports step 1.
    void Step_3();
    /// Shows the hand on the path's end hole and stretches the panel; reports step 2.
    void Step_4();
    /// Hides the hand; reports step 3.
    void Step_5();

    /// A ball of the field, other than the shooter's, with the shooter's value: the nearest
    /// to the shooter of those on screen, else any; none without a loaded shooter ball.
    Ball* FindMatch() const;
    /// The path's end hole, or none.
    Hole* FindEndHole() const;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Step1Check();
    void StretchPanel();
    void Report(int step);

    engine::RoutineHandle step1_ = 0;
    engine::Connection stepSender_;
};

}  // namespace game
