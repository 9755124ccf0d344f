#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/economy/i_coin_ui.h"

namespace engine {
class UIText;
}

namespace game {

class IMoney;

/// The coin counter: shows the balance and counts the shown number to each new balance.
/// Counts run on real time, so they play while a window holds the game.
class CoinUI : public engine::Component, public ICoinUI {
public:
    static constexpr float kCountSeconds = 0.5f;

    /// Shows the balance; holds a whole number before the first count (the count starts there).
    engine::WeakRef<engine::UIText> coins;
    /// Seconds the next count waits; another animation sets it before the balance changes.
    /// Back to 0 when a count ends.
    float AnimationsDelay = 0;

    /// Binds the store; only the first call counts.
    void SetMoney(IMoney* money) override;
    /// Counts the shown number to the balance.
    void UpMoneyCount();
    /// The store this view is bound to, or none.
    IMoney* money() const;

    void OnDestroy() override;

private:
    engine::WeakRef<engine::Component> money_;  // the bound store, watched for destruction
    IMoney* moneyInterface_ = nullptr;
    engine::ListenerId listener_ = 0;
    engine::TweenHandle count_;
};

}  // namespace game
