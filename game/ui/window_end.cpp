#include "game/ui/window_end.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_text.h"
#include "game/level/game_manager.h"

namespace game {

void WindowEnd::OnEnable() {
    // The labels are shown exactly so, in every language.
    if (auto* t = Score.Get()) t->text = "Счет " + std::to_string(GameManager::Score());
    if (auto* t = BestScore.Get()) {
        t->text = "Лучший счет " + std::to_string(GameManager::BestScore());
    }
}

void WindowEnd::Reload() {
    engine::World& world = gameObject().world();
    const std::string& name = world.ActiveSceneName();
    if (!world.HasScene(name)) {
        engine::Log::Error("WindowEnd: no active scene to reload");
        return;
    }
    world.LoadScene(name);
}

}  // namespace game
