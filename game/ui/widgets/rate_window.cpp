/*
 * Turns star taps into one rating. Choose records it in chosen_, lights the stars and enables the
 * button; Rate then reports it, picks the store page or the low-rating event, and closes. While
 * chosen_ is 0, Rate does nothing.
 */
#include "game/ui/widgets/rate_window.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/ui/widgets/star.h"
#include "game/ui/widgets/store_page.h"

namespace game {

void RateWindow::Open() {
    chosen_ = 0;
    for (auto& ref : stars) {
        if (Star* s = ref.Get()) s->ApplyState(s->BaseState());
    }
    if (engine::Button* b = rateButton.Get()) b->interactable = false;
    Window::Open();
}

void RateWindow::Choose(std::int32_t count) {
    auto n = static_cast<std::int32_t>(stars.size());
    if (n == 0) return;
    // With five stars, 9 becomes 5 and 0 becomes 1; the return above keeps the upper bound from
    // falling below 1.
    chosen_ = std::clamp(count, 1, n);
    for (std::int32_t i = 0; i < n; ++i) {
        Star* s = stars[static_cast<std::size_t>(i)].Get();
        if (s) s->ApplyState(i < chosen_ ? s->ActiveState() : s->DisabledState());
    }
    if (engine::Button* b = rateButton.Get()) b->interactable = true;
}

void RateWindow::Rate() {
    // Close clears the open flag, so another tap during the closing animation sends nothing.
    if (chosen_ == 0 || !IsOpen()) return;
    std::int32_t rating = chosen_;
    engine::Log::Info(engine::Format("Rated {0}", rating));
    onRated.Raise(rating);
    if (rating >= storeRating) {
        OpenGamePage();
    } else {
        onLowRating.Raise();
    }
    Close();
}

void RateWindow::OpenGamePage() {
    StorePage::Open(packageIdentifier.empty() ? StorePage::kPackageIdentifier : packageIdentifier);
}

}  // namespace game
