#pragma once

namespace game::ScreenNames {

// The screen names the game sets on ICurrentScreen; analytics sends them as they are.

inline constexpr const char* Splash = "splash";            // at start-up, before anything else
inline constexpr const char* Privacy = "privacy";          // the privacy consent view
inline constexpr const char* StartScreen = "startscreen";  // the start window, returning home
inline constexpr const char* Game = "game";                // a level is played
inline constexpr const char* End = "end";                  // the level's targets are met
inline constexpr const char* SkinsBalls = "skins_balls";   // ball tab of the skins window
inline constexpr const char* SkinsGuns = "skins_guns";     // gun tab of the skins window

}  // namespace game::ScreenNames
