/*
 * Raises the explanation for ball values below 2 whose stored flag is not 1. The flag is written
 * in Hide, not at launch, so an explanation never put away is launched again by the next such
 * ball.
 */
#include "game/tutorial/boosts_tutorial.h"

#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/economy/prefs_keys.h"

namespace game {

void BoostsTutorial::BallAppearOnField(BoostsExtraParameters* ball) {
    if (!ball) return;
    std::int32_t value = ball->BallValue();
    if (value >= 2) return;  // an ordinary ball
    if (engine::Prefs::GetInt(PrefsKeys::TutorialBoostApply(value)) == 1) return;
    // Hide reads this to choose the flag it sets.
    currentBoostValue = value;
    onAppear.Raise(ball, KEY + std::to_string(value));
    engine::Log::Info("Launch " + std::to_string(value));
}

void BoostsTutorial::Hide() {
    engine::Log::Info("Hide " + std::to_string(currentBoostValue));
    engine::Prefs::Set(PrefsKeys::TutorialBoostApply(currentBoostValue), 1);
}

}  // namespace game
