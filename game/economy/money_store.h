#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "game/economy/i_farm_excluder.h"
#include "game/economy/i_money.h"

namespace game {

/// The coin balance, kept under "Money" in the preferences store. Nothing is cached, so every
/// store in a scene agrees. Coins are never rolled back: the roll-back calls do nothing.
class MoneyStore : public engine::Component, public IMoney, public IFarmExcluder {
public:
    /// Views bound to this store at start; each slot should hold an ICoinUI.
    std::vector<engine::WeakRef<engine::Component>> coinsUI;
    /// Raised after the balance changed.
    engine::Notification<> onChange;

    void AddMoney(std::int32_t count) override;
    void DecMoney(std::int32_t count) override;
    /// The stored balance; a hand-edited negative one reads as 0.
    std::int32_t GetMoney() const override;
    engine::ListenerId AddListener(std::function<void()> listener) override;
    void RemoveListener(engine::ListenerId id) override;

    void MemorizeListener(MemorizeListener_) override {}
    void Return(std::int32_t) override {}

    /// Binds every view in `coinsUI`.
    void Start() override;

private:
    void SetMoney(std::int32_t value);
};

}  // namespace game
