#include "game/economy/prefs_keys.h"

namespace game::PrefsKeys {

std::string NeccesserySpawn(int boostIndex) {
    return "Neccessery.Spawn." + std::to_string(boostIndex);
}
std::string SkinItem(int itemId) {
    return std::to_string(itemId);
}
std::string Percent(int trickId) {
    return "Percent." + std::to_string(trickId);
}
std::string PercentOrder(int trickId) {
    return "Percent.Order." + std::to_string(trickId);
}
std::string TutorialBoostApply(int boostValue) {
    return "Tutorial.Boost." + std::to_string(boostValue) + "Apply";
}

}  // namespace game::PrefsKeys
