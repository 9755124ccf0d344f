/*
 * Keeps a running count in the preferences and reads it back on each call instead of caching it; a
 * missing key counts as 0, so the first increment stores 1.
 */
#include "services/quorvel_analytics/upgrade_manager.h"

#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"

namespace quorvel::analytics {

std::int32_t UpgradeManager::GetUpgradesCount() const {
    return engine::Prefs::GetInt(kUpgradeCountKey, 0);
}

void UpgradeManager::IncrementUpgradeCount() {
    const std::int32_t count = GetUpgradesCount() + 1;
    engine::Prefs::SetInt(kUpgradeCountKey, count);
    engine::Log::Info(engine::Format("[IUpgradeManager] IncrementUpgradeCount To {0}", count));
}

}  // namespace quorvel::analytics
