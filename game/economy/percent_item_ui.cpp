/*
 * Draws one cell of the progression list from a state and a progress value. Status picks which
 * parts are visible and how the background and text outline look, while SetPercent fills in the
 * pictures, the bar and the label. The parts are optional: an empty slot is skipped.
 */
#include "game/economy/percent_item_ui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "game/economy/coloring.h"
#include "game/economy/i_managing_part.h"

namespace game {

namespace {
template <class T>
void Show(const engine::WeakRef<T>& part, bool shown) {
    // A GameObject is switched directly; other parts are switched through the object that carries
    // them.
    if (T* p = part.Get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            p->SetActive(shown);
        } else {
            p->gameObject().SetActive(shown);
        }
    }
}
}  // namespace

void PercentItemUI::Status(State value) {
    status = value;
    // One row of this table describes a state completely, so parts left on by the previous state
    // are turned off again.
    struct Look {
        void (Coloring::*background)();
        bool percent, fill, preview, locked, current, ads, adsOutline;
    };
    Look look{};
    // A new State needs a row here. Without one, the background member pointer stays null, and
    // calling through it below is undefined.
    switch (value) {
        case State::Opened:
            look = {&Coloring::Enable, false, true, true, false, false, false, false};
            break;
        case State::Ready:
            look = {&Coloring::Ads, true, true, true, false, false, true, true};
            break;
        case State::Closed:
            look = {&Coloring::Disable, true, true, true, true, false, false, false};
            break;
        case State::Soon:
            look = {&Coloring::Disable, true, false, false, true, false, false, false};
            break;
        case State::Current:
            look = {&Coloring::Enable, false, true, true, false, true, false, false};
            break;
    }
    if (Coloring* c = background.Get()) (c->*look.background)();
    Show(percent, look.percent);
    Show(fillPart, look.fill);
    Show(preview, look.preview);
    Show(locked, look.locked);
    Show(current, look.current);
    Show(currentBall, look.current);
    Show(ads, look.ads);
    if (engine::UIText* text = percent.Get())
        text->outlineColor = look.adsOutline ? adsTextOutline : defaultTextOutline;
    if (engine::Image* p = preview.Get(); p && Trick) {
        p->sprite = value == State::Current ? Trick->GetVisual().Open : Trick->GetVisual().Skins;
    }
}

void PercentItemUI::Click() {
    if (onClick) onClick();
}

// Sets the preview to the Skins picture whatever the state, so Status(Current) has to come later
// for the Open picture to stay. In the label, 1e-4 makes up for floats just below a whole percent:
// 0.29f times 100 is about 28.999999 and would otherwise read 28%.
void PercentItemUI::SetPercent(float value) {
    if (Trick) {
        if (engine::Image* l = locked.Get()) l->sprite = Trick->GetVisual().Locked;
        if (engine::Image* p = preview.Get()) p->sprite = Trick->GetVisual().Skins;
    }
    float v = std::clamp(value, 0.0f, 1.0f);
    if (engine::Image* f = fillPart.Get()) f->fillAmount = v;
    // Truncated: 0.999 shows 99%, so a bar never reads full before it is.
    if (engine::UIText* text = percent.Get())
        text->text =
            std::to_string(static_cast<int>(std::floor(static_cast<double>(v) * 100.0 + 1e-4))) +
            "%";
}

}  // namespace game
