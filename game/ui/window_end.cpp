/*
 * Writes both score lines from GameManager when enabled, and reloads the active scene on request.
 */
#include "game/ui/window_end.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_text.h"
#include "game/level/game_manager.h"
#include "game/ui/localization/localizator.h"

namespace game {

std::string WindowEnd::ScoreLine(const char* key, std::int32_t value) {
    // A caption of "Score" with the value 120 gives "Score 120".
    return engine::Format("{0} {1}", Localizator::GetTextValue(key), value);
}

void WindowEnd::OnEnable() {
    if (auto* t = Score.Get()) t->text = ScoreLine(kScoreKey, GameManager::Score());
    if (auto* t = BestScore.Get()) t->text = ScoreLine(kBestScoreKey, GameManager::BestScore());
}

void WindowEnd::Reload() {
    engine::World& world = gameObject().world();
    const std::string& name = world.ActiveSceneName();
    // When the world has no scene of the active name, the error is logged and the present scene
    // stays as it is.
    if (!world.HasScene(name)) {
        engine::Log::Error("WindowEnd: no active scene to reload");
        return;
    }
    world.LoadScene(name);
}

}  // namespace game
