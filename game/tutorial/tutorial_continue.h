#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

/// How a tutorial card that waits for the player goes on: a tap (Tap), once it has been up
/// for `minSeconds` so a tap meant for the game cannot skip it (its `button` takes taps only
/// from then on), or by itself after `autoSeconds` of real time, shown by `bar` draining. The
/// wait stands still while a newer hold than `holdName` is on play (the pause window over
/// the card).
class TutorialContinue : public engine::Component {
public:
    engine::WeakRef<engine::Button> button;  // interactable only while a tap counts
    engine::WeakRef<engine::Image> bar;      // a horizontal fill: the time left
    std::string holdName;                    // the card's hold; empty counts always
    float minSeconds = 0.5f;
    float autoSeconds = 8;  // 0 waits for a tap
    engine::SceneEvent<> onContinue;

    /// The card is up: starts waiting.
    void Arm();
    /// The card went without going on: stops waiting.
    void Disarm();
    bool IsArmed() const { return armed_; }
    /// The player tapped the card.
    void Tap();

    void Update() override;

private:
    void Go();
    void ShowLeft();
    void Interactable(bool on);

    bool armed_ = false;
    float shown_ = 0;   // real seconds the card has been up
    float waited_ = 0;  // real seconds counted towards going on by itself
};

}  // namespace game
