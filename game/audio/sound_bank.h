#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace game {

/// The game's own sounds, synthesised from notes on first use, and the index of each in the
/// sound pool's list.
namespace SoundBank {

// Index 0 is the click and the point, 3 the win; 1 and 2 play quieter through PlaySound.
inline constexpr std::int32_t Click = 0;
inline constexpr std::int32_t Shot = 1;
inline constexpr std::int32_t Join = 2;
inline constexpr std::int32_t Win = 3;
inline constexpr std::int32_t Merge = 4;
inline constexpr std::int32_t ScorePop = 5;
inline constexpr std::int32_t BoostSlow = 6;
inline constexpr std::int32_t BoostStop = 7;
inline constexpr std::int32_t BoostBack = 8;
inline constexpr std::int32_t BoostUnion = 9;
inline constexpr std::int32_t Revive = 10;
inline constexpr std::int32_t CountdownBeep = 11;
inline constexpr std::int32_t CountdownGo = 12;
inline constexpr std::int32_t Lose = 13;

/// Every sound, by the indices above.
std::vector<engine::ClipRef> MakeSounds();
/// The start screen's loop.
engine::ClipRef MainTheme();
/// The loop under play.
engine::ClipRef GameSong();

/// The sound of a boost kind: -2 slows, 0 stops, -1 rolls back, 1 is the union; -1 for none.
std::int32_t BoostSound(std::int32_t kind);
/// The merge chime's pitch for the n-th merge of a cascade (0 for the first): up a major scale.
float CascadePitch(int step);

}  // namespace SoundBank
}  // namespace game
