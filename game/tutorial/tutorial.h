#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine
namespace quorvel::analytics {
class IAnalytics;
}

namespace game {

/// An ordered list of text frames shown over the game, one at a time. The scene launches and
/// removes frames, usually from the frames' own events and the player's actions; the index
/// always points at the next frame to show.
///
/// A tutorial that is not relaunchable keeps its index under "Tutor.Step.", but only the
/// finished state survives a new scene: any other stored index starts again from frame 0.
class Tutorial : public engine::Component {
public:
    /// The overlay shown with every frame, and the text in it.
    struct FrameObjects {
        engine::WeakRef<engine::GameObject> TutorialObject;
        engine::WeakRef<engine::UIText> TutorialText;
    };
    /// One frame: its text's localisation key and the events that start and end it.
    struct Frame {
        std::string TutorialText;
        engine::SceneEvent<> onFrameStart;
        engine::SceneEvent<> onFrameEnd;
    };

    /// The hold a frame that waits for the player puts on play.
    static constexpr const char* kHoldName = "Tutorial";

    FrameObjects frameObjects;
    std::vector<Frame> frames;
    /// Raised at a scene start when the tutorial is not finished (it restarts from frame 0).
    engine::SceneEvent<> onTutorialStart;
    /// Relaunchable: the index lives in memory only; otherwise in the preferences.
    bool Relauchable = true;

    /// Raised when the last frame is removed.
    static engine::Notification<> onTutorialEndAction;
    /// A frame tutorial is running (set by a launch, cleared when the last frame goes).
    static bool IsTutorActive;

    /// The index of the next frame to show; the stored one when not relaunchable.
    int CurrentFrameIndex();
    void SetCurrentFrameIndex(int value);
    /// The frame shown last, or none.
    const Frame* currentFrame() const;
    /// Whether a frame is up (launched and not removed since).
    bool IsFrameShown() const { return frameShown_; }

    /// Shows the frame at the index and moves the index on; nothing once every frame has
    /// been shown (or at an index a step back left negative).
    void LaunchFrame();
    /// LaunchFrame after `delay` seconds of game time.
    void LaunchFrameDelayed(float delay);
    /// Hides the overlay and ends the frame shown; after the last frame the tutorial ends.
    void RemoveFrame();
    /// While running: back to the frame before the one shown, and shows it again.
    void StepBack();
    /// Every frame has been launched.
    bool IsFinished();

    void Construct(std::shared_ptr<quorvel::analytics::IAnalytics> analytics);
    void InjectFrom(engine::Container& c) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    std::shared_ptr<quorvel::analytics::IAnalytics> analytics_;

private:
    engine::Routine LaunchAfter(float delay);

    int currentFrameIndex_ = 0;
    int currentFrame_ = -1;  // index into frames of the frame shown last
    bool frameShown_ = false;
    engine::Connection completionSender_;
};

}  // namespace game
