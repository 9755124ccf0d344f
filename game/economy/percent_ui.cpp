/*
 * Animates a percent label and a picture's fill from one value to another. SetStartPercent sets
 * the shown value, SetPercent stores a target without drawing it, and Launch counts from the first
 * to the second. These three first ask AllEarned and show the full look instead when nothing is
 * left to earn.
 */
#include "game/economy/percent_ui.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "game/economy/i_managing_part.h"
#include "game/economy/i_percent.h"
#include "game/economy/interface_tools.h"

namespace game {

bool PercentUI::AllEarned() const {
    IPercent* p = InterfaceTools::GetInteface<IPercent>(tricks);
    // The current index equals the item count once all are earned. Without a progression the
    // answer is false, and the bar still counts.
    return p && static_cast<std::size_t>(p->GetCurrentTrick()) >= p->GetTricks().size();
}

void PercentUI::SetFilled() {
    if (engine::UIText* t = percent.Get()) t->gameObject().SetActive(false);
    if (engine::Image* p = preview.Get()) {
        p->fillAmount = 1;
        p->color = engine::Color::White();
    }
}

void PercentUI::ShowPerc() {
    if (engine::UIText* t = percent.Get()) t->text = engine::Format("{0}%", perc);
    if (engine::Image* p = preview.Get()) {
        p->fillAmount = static_cast<float>(perc) / 100.0f;
        p->color = locked;
    }
}

void PercentUI::SetStartPercent(std::int32_t p) {
    // This check also guards the lookup below: with everything earned, the current index lies one
    // past the end of the list.
    if (AllEarned()) {
        SetFilled();
        return;
    }
    if (IPercent* progression = InterfaceTools::GetInteface<IPercent>(tricks)) {
        auto items = progression->GetTricks();
        engine::Sprite skin =
            items[static_cast<std::size_t>(progression->GetCurrentTrick())]->GetVisual().Skins;
        if (engine::Image* b = background.Get()) b->sprite = skin;
        if (engine::Image* v = preview.Get()) v->sprite = skin;
    }
    // SetFilled hides the label, so a new item has to show it again.
    if (engine::UIText* t = percent.Get()) t->gameObject().SetActive(true);
    perc = p;
    ShowPerc();
}

void PercentUI::SetPercent(std::int32_t p) {
    if (AllEarned()) {
        SetFilled();
        return;
    }
    bufferPercent = p;
}

void PercentUI::Launch(std::function<void()> end, float timeCoefficent) {
    if (AllEarned()) {
        SetFilled();
        if (end) end();
        return;
    }
    // A count still running would go on writing perc alongside the new one.
    count_.Kill();
    // The target is copied, so a SetPercent call during the count affects the next Launch and not
    // this one.
    std::int32_t from = perc, to = bufferPercent;
    count_ = engine::Tweens::Value(static_cast<float>(from), static_cast<float>(to),
                                   timeCoefficent * kCountSeconds,
                                   [this](float v) {
                                       // Rounded to the nearest whole percent: 49.6 shows as 50.
                                       perc = static_cast<std::int32_t>(std::lround(v));
                                       ShowPerc();
                                   })
                 .SetUpdate(true)
                 .SetTarget(*this)
                 .OnComplete([this, to, end] {
                     // Lands on the exact target, whatever the last step gave.
                     perc = to;
                     ShowPerc();
                     // The celebration needs a target of exactly 100; a count that ends at 80 just
                     // runs the steps after this block.
                     if (perc == 100) {
                         SetFilled();
                         if (engine::ParticleSystem* ps = particle.Get()) ps->Play();
                         if (engine::CanvasGroup* s = shine.Get()) s->alpha = 1;
                         onReached100Percents.Invoke();
                     }
                     AnimationsDelay = 0;
                     // Runs last, so the callback finds the full look and the event already
                     // handled.
                     if (end) end();
                 });
}

void PercentUI::Reset() {
    // Leaves perc, the fill amount and a running count as they are.
    if (engine::ParticleSystem* ps = particle.Get()) ps->Stop();
    if (engine::CanvasGroup* s = shine.Get()) s->alpha = 0;
    if (engine::Image* p = preview.Get()) p->color = engine::Color::Black();
}

}  // namespace game
