#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "game/tutorial/i_appear_ball_handler.h"

namespace game {

/// Explains each kind of boost ball the first time one shows up on the field, once per kind
/// for the life of the install: "Tutorial.Boost." + kind + "Apply" is stored as 1 when the
/// explanation is put away (Hide), and from then on that kind is let be.
class BoostsTutorial : public engine::Component, public IAppearBallHandler {
public:
    /// The start of every key: the text's ("Tutorial.Boost.-2") and the flag's.
    static constexpr const char* KEY = "Tutorial.Boost.";

    /// The kind explained last.
    std::int32_t currentBoostValue = 0;
    /// A boost ball of a kind not yet explained appeared, with the key of its description.
    engine::SceneEvent<BoostsExtraParameters*, std::string> onAppear;
    /// For the scene; nothing here raises it.
    engine::SceneEvent<> onHide;

    /// Launches the explanation for a boost ball whose kind has not been put away yet.
    void BallAppearOnField(BoostsExtraParameters* ball) override;
    /// The explanation was put away: its kind is not explained again.
    void Hide();
};

}  // namespace game
