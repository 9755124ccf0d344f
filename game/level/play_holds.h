#pragma once

#include <string>
#include <vector>

namespace game {

/// The one owner of whether play runs. Whatever needs play held (a window, the countdown, the
/// splash, the start screen, the end of a session) takes a named hold and gives back only its
/// own; play runs only while no hold is left. `GameManager::IsGameStopped`, the game time scale
/// and the tween library's global scale are written here and nowhere else, so a window closing
/// can never set play going under another one.
///
/// Class-wide, like the session state it drives: holds outlive scene loads, and each holder
/// gives its hold back when it goes (a destroyed window, a disabled start screen).
class PlayHolds {
public:
    /// Held from a loss or a win until a revive or the next level scene: merges finishing
    /// then no longer score.
    static constexpr const char* kGameOver = "Game Over";

    /// Takes the hold `name` (taking it twice is one hold).
    static void Hold(const std::string& name);
    /// Gives the hold `name` back; a name not held is ignored.
    static void Release(const std::string& name);
    /// Whether `name` is held.
    static bool IsHeld(const std::string& name);
    /// Whether any hold is left (play is stopped).
    static bool AnyHeld();
    /// The holds, oldest first.
    static const std::vector<std::string>& Names();
    /// Drops every hold and every scale factor (a fresh process, a test).
    static void ReleaseAll();

    /// The game time scale while no hold is left: 1, or the factor the boosts ease.
    static void SetPlayTimeScale(float scale);
    static float PlayTimeScale();

    /// Writes the stop flag and both time scales from the holds. Every change does it; it is
    /// public for the few places that must undo a write made behind the owner's back.
    static void Apply();
};

}  // namespace game
