/*
 * Fills the end window for a win or a loss and opens it. Show sets the title, asks MissedGoal for
 * the number to display after a loss, toggles the objects that belong to one outcome and refreshes
 * the goals row. References that are gone are skipped, so a window lacking some parts still works.
 */
#include "game/ui/end_window_content.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "game/chain/ball_values.h"
#include "game/chain/game_config.h"
#include "game/level/level_target.h"
#include "game/level/ui_goals.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/window.h"

namespace game {

namespace {
void SetActive(engine::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}
}  // namespace

std::int32_t EndWindowContent::MissedGoal() const {
    LevelTarget* t = target.Get();
    if (!t) return 0;
    // The order of PlayedTargets decides: with targets 8, 16 and 32 and only 8 built, the result
    // is 16.
    for (std::int32_t v : t->PlayedTargets()) {
        if (!t->IsBuilt(v)) return v;
    }
    return 0;
}

void EndWindowContent::Show(bool won) {
    if (LocalizedText* text = title.Get()) {
        text->key = won ? kWonKey : kLostKey;
        text->UpdateText();
        if (auto* ui = text->gameObject().GetComponent<engine::UIText>()) {
            ui->color = won ? wonTitleColor : lostTitleColor;
        }
    }
    SetActive(resultBall.Get(), won);
    // Zero stands for nothing to show: a win, a loss with every goal built, or no level target.
    // The missed ball is then hidden below.
    std::int32_t missed = won ? 0 : MissedGoal();
    if (!won && missed > 0) {
        // Without a config there are no digit colours, so the ball and its number are painted
        // clear.
        DigitColors c = config ? ExactColors(config->Digits, missed)
                               : DigitColors{engine::Color::Clear(), engine::Color::Clear()};
        if (engine::Image* image = missedImage.Get()) image->color = c.BlockColor;
        if (engine::Image* glow = missedGlow.Get()) {
            glow->color = engine::Color(c.BlockColor.r, c.BlockColor.g, c.BlockColor.b, 0.45f);
        }
        if (engine::UIText* value = missedValue.Get()) {
            value->color = c.TextColor;
            value->text = std::to_string(missed);
        }
    }
    SetActive(missedGoal.Get(), missed > 0);
    SetActive(nextButton.Get(), won);
    SetActive(retryButton.Get(), !won);
    if (UIGoals* row = goals.Get()) row->Refresh();
    // Opened last, once the contents are set.
    if (Window* w = window.Get()) w->Open();
}

}  // namespace game
