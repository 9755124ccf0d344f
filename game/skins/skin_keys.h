#pragma once

namespace game::SkinKeys {

// Keys of the skins beside the game's table (game/economy/prefs_keys.h): "CurrentSkin" and the
// bare-id unlock flags live there.

/// Item id of the worn gun skin; absent on a fresh install, which wears the first gun.
inline constexpr const char* CurrentGunSkin = "CurrentGunSkin";

}  // namespace game::SkinKeys
