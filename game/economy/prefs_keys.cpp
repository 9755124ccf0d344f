/*
 * Builds the keys whose names depend on a run-time value, each with its default; changing a prefix
 * would cut players off from values already saved.
 */
#include "game/economy/prefs_keys.h"

namespace game::PrefsKeys {

IntKey NeccesserySpawn(int boostIndex) {
    return {"Neccessery.Spawn." + std::to_string(boostIndex), 0};
}
BoolKey SkinItem(int itemId) {
    return {std::to_string(itemId), false};
}
BoolKey Percent(int trickId) {
    return {"Percent." + std::to_string(trickId), false};
}
// The default is -1 because 0 is a real order, given to the first item unlocked.
IntKey PercentOrder(int trickId) {
    return {"Percent.Order." + std::to_string(trickId), -1};
}
IntKey TutorialBoostApply(int boostValue) {
    return {"Tutorial.Boost." + std::to_string(boostValue) + "Apply", 0};
}
BoolKey SwitchPanel(const std::string& saveKey) {
    return {saveKey, true};
}
BoolKey CustomToogle(const std::string& key) {
    return {key, true};
}
IntKey AnalyticsEventCount(const std::string& eventName) {
    return {eventName, 0};
}

}  // namespace game::PrefsKeys
