/*
 * Shows the store's balance in a label and runs the number from what is shown to each new balance.
 * SetMoney binds the store, starts the first count and then listens for changes, which start
 * further counts. A single tween handle is shared by all counts, so at most one runs.
 */
#include "game/economy/coin_ui.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/tween/tweens.h"
#include "engine/ui/ui_text.h"
#include "game/economy/i_money.h"

namespace game {

namespace {
// The number a label shows; anything else counts from 0.
std::int64_t Shown(const std::string& text) {
    // Leading digits are enough: "12x" reads 12, while "+5", an empty text or a number too large
    // for 64 bits gives 0.
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() ? v : 0;
}
}  // namespace

IMoney* CoinUI::money() const {
    // The interface pointer cannot tell that its store was destroyed; the weak reference can, so
    // it is asked first.
    return money_.Get() ? moneyInterface_ : nullptr;
}

void CoinUI::SetMoney(IMoney* money) {
    if (moneyInterface_ || !money) return;
    moneyInterface_ = money;
    money_.Reset(dynamic_cast<engine::Component*>(money));
    UpMoneyCount();
    engine::WeakRef<CoinUI> self(this);
    listener_ = money->AddListener([self] {
        if (CoinUI* ui = self.Get()) ui->UpMoneyCount();
    });
}

void CoinUI::UpMoneyCount() {
    IMoney* store = money();
    engine::UIText* label = coins.Get();
    if (!store || !label) return;
    // Stopping the old count first lets the new one start from the number on screen: halfway from
    // 100 to 200, a new balance of 300 counts from 150.
    count_.Kill();
    std::int64_t from = Shown(label->text);
    std::int64_t to = store->GetMoney();
    engine::WeakRef<engine::UIText> text(label);
    // The count runs as a fraction so that large balances land exactly (a float holds only
    // 24 bits of a number).
    count_ = engine::Tweens::Value(0, 1, kCountSeconds,
                                   [text, from, to](float t) {
                                       if (engine::UIText* l = text.Get()) {
                                           // From 100 to 250 at t = 0.5 this shows 175; a falling
                                           // balance counts down, as the difference is then
                                           // negative.
                                           auto v = from + static_cast<std::int64_t>(std::llround(
                                                               static_cast<double>(to - from) * t));
                                           l->text = std::to_string(v);
                                       }
                                   })
                 .SetDelay(AnimationsDelay)
                 .SetUpdate(true)
                 .SetEase(engine::Ease::Linear)
                 .SetTarget(*this)
                 .OnComplete([this, text, to] {
                     if (engine::UIText* l = text.Get()) l->text = std::to_string(to);
                     AnimationsDelay = 0;
                 });
}

void CoinUI::OnDestroy() {
    count_.Kill();
    // A store destroyed earlier makes money() null, and there is no listener left to remove.
    if (IMoney* store = money(); store && listener_) store->RemoveListener(listener_);
    listener_ = 0;
}

}  // namespace game
