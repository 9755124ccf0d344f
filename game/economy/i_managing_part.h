#pragma once

#include <cstdint>

#include "game/economy/visual_params.h"

namespace game {

/// One item of the percent progression; its unlock state lives in the preferences store.
class IManagingPart {
public:
    virtual ~IManagingPart() = default;

    /// "Percent." + id holds 1.
    virtual bool GetUnlocked() const = 0;
    /// "Percent.Order." + id: 0 for the first item unlocked, -1 while locked.
    virtual std::int32_t GetUnlockedOrder() const = 0;
    virtual std::int32_t GetId() const = 0;
    /// The list page the item is shown on.
    virtual std::int32_t GetCategory() const = 0;
    /// Stores the order, then the unlocked flag.
    virtual void Unlock(std::int32_t unlockOrder) = 0;
    virtual VisualParams GetVisual() const = 0;
};

}  // namespace game
