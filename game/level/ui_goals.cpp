/*
 * Mirrors the level's goals into slots laid out by the scene. LateUpdate polls the target and
 * calls Refresh only when the goals or their built states differ from the last snapshot; Refresh
 * takes a new snapshot and sets the slots from it. A change to config, spacing or another setting
 * alone is not noticed and needs a call to Refresh.
 */
#include "game/level/ui_goals.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/chain/ball_values.h"
#include "game/chain/game_config.h"
#include "game/level/level_target.h"

namespace game {

void UIGoals::Start() {
    Refresh();
}

void UIGoals::LateUpdate() {
    LevelTarget* t = target.Get();
    // Once the target is gone the row keeps its last look; Refresh would hide it.
    if (!t) return;
    std::vector<std::int32_t> targets = t->PlayedTargets();
    std::vector<bool> built;
    for (std::int32_t v : targets)
        built.push_back(t->IsBuilt(v));
    if (targets == shownTargets_ && built == shownBuilt_) return;
    Refresh();
}

void UIGoals::Refresh() {
    LevelTarget* t = target.Get();
    shownTargets_ = t ? t->PlayedTargets() : std::vector<std::int32_t>{};
    shownBuilt_.clear();
    // Without a target the list is empty, so the null t is never used here.
    for (std::int32_t v : shownTargets_)
        shownBuilt_.push_back(t->IsBuilt(v));
    // With 5 goals and 3 slots only the first 3 are shown, but the snapshot keeps all 5, or the
    // comparison in LateUpdate would differ every frame.
    shown_ = static_cast<std::int32_t>(std::min(shownTargets_.size(), slots.size()));
    if (hideSingleGoal && shown_ == 1) shown_ = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        engine::RectTransform* root = slot.root.Get();
        // A slot without a root is skipped yet keeps its place, leaving a gap in the row.
        if (!root) continue;
        bool used = static_cast<std::int32_t>(i) < shown_;
        root->gameObject().SetActive(used);
        if (!used) continue;
        std::int32_t value = shownTargets_[i];
        bool built = shownBuilt_[i];
        // At a spacing of 110, three goals sit at -110, 0 and 110, and two at -55 and 55.
        float centre = (static_cast<float>(i) - static_cast<float>(shown_ - 1) / 2) * spacing;
        root->anchoredPosition.x = centre;
        DigitColors colors = config ? ExactColors(config->Digits, value)
                                    : DigitColors{engine::Color::Clear(), engine::Color::Clear()};
        if (engine::Image* ball = slot.ball.Get()) ball->color = colors.BlockColor;
        if (engine::Image* glow = slot.glow.Get()) {
            const engine::Color& c = colors.BlockColor;
            glow->color = engine::Color(c.r, c.g, c.b, 0.45f);
        }
        if (engine::UIText* text = slot.value.Get()) {
            text->text = std::to_string(value);
            text->color = colors.TextColor;
        }
        if (engine::GameObject* check = slot.check.Get()) check->SetActive(built);
        if (engine::CanvasGroup* group = slot.group.Get()) group->alpha = built ? 1 : unbuiltAlpha;
    }
}

}  // namespace game
