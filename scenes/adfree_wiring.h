#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace scenes {

struct GameUi;

/// The ad-free reward in the level scene: its templates ("UI/Disable Ads Window",
/// "UI/Congrats Window", "UI/Disable Button"), the persistent launcher, the button's place at
/// the start screen's top left, and the hook that rebuilds the reward once the splash has gone
/// (opening the offer by itself once per run for a player who has seen an advertisement).
void WireAdFree(engine::World& world, GameUi& ui);

/// For the dump: the end of the running day without advertisements ("2026-12-26T10:00:00Z"),
/// or null while advertising is on. Before this scene has launched the reward (under the
/// splash), the stored day if it has not ended.
nlohmann::json AdsDisabledUntil();

/// Where the offer's windows and the start-screen button are made.
inline constexpr const char* kAdFreeWindowsParent = "Windows Canvas";
inline constexpr const char* kAdFreeButtonParent =
    "Windows Canvas/Start Screen/Content/Disable Ads Slot";

}  // namespace scenes
