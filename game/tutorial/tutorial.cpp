#include "game/tutorial/tutorial.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/ui_text.h"
#include "game/economy/prefs_keys.h"
#include "game/ui/localization/localizator.h"
#include "services/quorvel_analytics/i_analytics.h"

namespace game {

engine::Notification<> Tutorial::onTutorialEndAction;
bool Tutorial::IsTutorActive = false;

int Tutorial::CurrentFrameIndex() {
    if (!Relauchable) {
        currentFrameIndex_ = engine::Prefs::GetInt(PrefsKeys::TutorStep);
    }
    return currentFrameIndex_;
}

void Tutorial::SetCurrentFrameIndex(int value) {
    currentFrameIndex_ = value;
    if (!Relauchable) engine::Prefs::Set(PrefsKeys::TutorStep, value);
}

const Tutorial::Frame* Tutorial::currentFrame() const {
    if (currentFrame_ < 0 || currentFrame_ >= static_cast<int>(frames.size())) return nullptr;
    return &frames[static_cast<std::size_t>(currentFrame_)];
}

bool Tutorial::IsFinished() {
    return CurrentFrameIndex() >= static_cast<int>(frames.size());
}

void Tutorial::LaunchFrame() {
    int index = CurrentFrameIndex();
    // A step back from the first frame leaves the index negative: nothing to show there.
    if (index < 0 || index >= static_cast<int>(frames.size())) return;
    IsTutorActive = true;
    currentFrame_ = index;
    frameShown_ = true;
    Frame& frame = frames[static_cast<std::size_t>(index)];
    if (engine::GameObject* overlay = frameObjects.TutorialObject.Get()) overlay->SetActive(true);
    if (engine::UIText* text = frameObjects.TutorialText.Get())
        text->text = Localizator::GetTextValue(frame.TutorialText);
    frame.onFrameStart.Raise();
    SetCurrentFrameIndex(index + 1);
}

void Tutorial::LaunchFrameDelayed(float delay) {
    StartRoutine(LaunchAfter(delay));
}

engine::Routine Tutorial::LaunchAfter(float delay) {
    co_await engine::WaitSeconds{delay};
    LaunchFrame();
}

void Tutorial::RemoveFrame() {
    int index = CurrentFrameIndex();
    int count = static_cast<int>(frames.size());
    if (count < index) return;
    if (engine::GameObject* overlay = frameObjects.TutorialObject.Get()) overlay->SetActive(false);
    if (index == count) {
        IsTutorActive = false;
        onTutorialEndAction.Raise();
        // One further, so that removing again does nothing.
        SetCurrentFrameIndex(index + 1);
    }
    // Only the frame that is up ends: a second removal does not end it twice.
    if (!frameShown_) return;
    frameShown_ = false;
    if (currentFrame_ >= 0 && currentFrame_ < count)
        frames[static_cast<std::size_t>(currentFrame_)].onFrameEnd.Raise();
}

void Tutorial::StepBack() {
    if (!IsTutorActive) return;
    int index = CurrentFrameIndex();
    int back = index >= std::numeric_limits<int>::min() + 2 ? index - 2 : index;
    SetCurrentFrameIndex(back);
    if (back < 0) return;
    if (engine::GameObject* overlay = frameObjects.TutorialObject.Get()) overlay->SetActive(false);
    LaunchFrame();
}

void Tutorial::Construct(std::shared_ptr<quorvel::analytics::IAnalytics> analytics) {
    analytics_ = std::move(analytics);
}

void Tutorial::InjectFrom(engine::Container& c) {
    Construct(c.TryResolve<quorvel::analytics::IAnalytics>());
}

void Tutorial::Awake() {
    completionSender_ = onTutorialEndAction.Connect([this] {
        if (analytics_) analytics_->Send("ev_tut_complete", false);
    });
}

void Tutorial::Start() {
    IsTutorActive = false;
    if (IsFinished()) return;
    // An unfinished tutorial always begins again from its first frame.
    SetCurrentFrameIndex(0);
    onTutorialStart.Raise();
}

void Tutorial::OnDestroy() {
    completionSender_.Disconnect();
    // A tutorial left running (the player went home mid-frame) must not keep slowing the
    // chain of the scenes that come after it, which may have no tutorial to clear the flag.
    IsTutorActive = false;
}

}  // namespace game
