#pragma once

#include <cstdint>

namespace quorvel::analytics {

/// A persistent upgrade counter (not wired into the game).
class IUpgradeManager {
public:
    virtual ~IUpgradeManager() = default;
    virtual std::int32_t GetUpgradesCount() const = 0;
    virtual void IncrementUpgradeCount() = 0;
};

}  // namespace quorvel::analytics
