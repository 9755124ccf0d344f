#include "game/level/ui_level.h"

#include "engine/core/log.h"
#include "engine/ui/ui_text.h"
#include "game/level/level_target.h"
#include "game/ui/localization/localizator.h"

namespace game {

std::string UILevel::LevelText(std::int32_t number) {
    return engine::Format("{0} {1}", Localizator::GetTextValue("Level"), number);
}

void UILevel::Start() {
    engine::UIText* text = level.Get();
    if (!text) return;
    std::int32_t current = LevelTarget::CurrentLevel();
    // The end screen shows the level just finished, the same number play showed.
    text->text = LevelText(isEndGame ? current : current + 1);
}

}  // namespace game
