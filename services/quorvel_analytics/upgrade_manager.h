#pragma once

#include "services/quorvel_analytics/i_upgrade_manager.h"

namespace quorvel::analytics {

/// The upgrade count under "UpgradeCount".
class UpgradeManager : public IUpgradeManager {
public:
    static constexpr const char* kUpgradeCountKey = "UpgradeCount";

    std::int32_t GetUpgradesCount() const override;
    /// Raises it by one and logs "[IUpgradeManager] IncrementUpgradeCount To {0}".
    void IncrementUpgradeCount() override;
};

}  // namespace quorvel::analytics
