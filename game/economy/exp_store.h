#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "game/economy/i_exp.h"
#include "game/economy/i_farm_excluder.h"

namespace game {

/// Experience and player level, kept under "Exp" and "PlayerLevel" in the preferences store.
/// Nothing is cached. Every 100 points raise the level by one; what lies above 100 is dropped.
class ExpStore : public engine::Component, public IExp, public IFarmExcluder {
public:
    static constexpr std::int32_t kExpPerLevel = 100;

    /// Hears the experience before each gain (the roll-back records it).
    MemorizeListener_ memorizeEvent;
    /// Raised after experience changed (not for a level change alone).
    engine::Notification<> onChange;

    void AddExp(std::int32_t count) override;
    void DecExp(std::int32_t count) override;
    void AddLevel() override;
    std::int32_t GetExp() const override;
    std::int32_t GetLevel() const override;
    engine::ListenerId AddListener(std::function<void()> listener) override;
    void RemoveListener(engine::ListenerId id) override;

    void MemorizeListener(MemorizeListener_ listener) override;
    /// Back to `value`; below the current experience means the gain had wrapped past 100, so
    /// the level goes down by one as well.
    void Return(std::int32_t value) override;

    /// AddExp(14), for trying the bar out by hand.
    void AddTest();

private:
    void SetExp(std::int32_t value);
    void SetLevel(std::int32_t value);
};

}  // namespace game
