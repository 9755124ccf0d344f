#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// How well the autoplay bot plays: the hand (aim noise, thinking and drag times) and the
/// head (what it plans). Tools and tests pick one by name.
struct BotSkill {
    std::string name;
    std::string why;               ///< how its numbers were chosen, for reports
    float aimNoiseDegrees = 1.5f;  ///< standard deviation of the aim, degrees
    float thinkSeconds = 0.35f;    ///< from a ball being loaded to the press
    int moveFrames = 4;            ///< frames the finger drags between press and release
    bool leadTargets = true;       ///< aims where a rolling ball will be, not where it is
    bool bankShots = true;         ///< plans shots that turn off a wall
    float ladder = 0.5f;           ///< weight of the ladder a shot leaves for the next one
    float ladderTarget = 2;        ///< ... when that next shot would build a missing target

    /// Today's bot: a practised player with a steady hand who plans a shot ahead.
    static BotSkill Expert();
    /// A new player: a thumb on a phone, slower to choose, aims straight at what it sees.
    static BotSkill Novice();
    /// Every named skill, the default first.
    static std::vector<BotSkill> All();
    /// The skill of that name, or null.
    static const BotSkill* Find(std::string_view name);
};

}  // namespace game
