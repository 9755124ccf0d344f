#include "game/bot/bot_skill.h"

namespace game {

BotSkill BotSkill::Expert() {
    BotSkill s;
    s.name = "expert";
    s.why =
        "The bot as it always played: a practised player with a steady hand who leads the "
        "rolling chain, banks off walls and keeps a ladder of doubling values for the next shot.";
    return s;
}

BotSkill BotSkill::Novice() {
    BotSkill s;
    s.name = "novice";
    // A thumb lifts off about 1.2 mm (one standard deviation) across the aim from where it
    // meant to, even with the preview line to follow; the bot lifts 3.5 units from the
    // launcher, 22 mm on a 6-inch phone (11 units over a 69 mm wide screen): atan(1.2 / 22).
    s.aimNoiseDegrees = 3.0f;
    // Finding a matching number among twenty-odd balls and bringing the thumb to the
    // launcher: a quarter second to react, half a second of search, a quarter to reach.
    s.thinkSeconds = 1.0f;
    // Then it drags for a quarter of a second, watching the preview, before letting go.
    s.moveFrames = 15;
    // It aims at the ball where it sees it, plans no rebound off a wall and no second shot.
    s.leadTargets = false;
    s.bankShots = false;
    s.ladder = 0;
    s.ladderTarget = 0;
    s.why =
        "A new player on a 6-inch phone. Aim: the finger lifts 3.5 units from the launcher, 22 mm "
        "on a 69 mm wide screen showing the 11-unit field, and a thumb lifts off about 1.2 mm "
        "(one standard deviation) across the line it meant even with the preview to follow: "
        "atan(1.2 / 22) = 3 degrees. Thinking: a quarter second to react to the new ball, half a "
        "second to find a matching number among twenty-odd balls, a quarter second to bring the "
        "thumb over: 1 s from a ball being loaded to the press, then a quarter-second drag (15 "
        "frames) watching the preview. It aims at a ball where it sees it, without leading the "
        "rolling chain, plans no rebound off a wall (an aim whose flight turns off one rates "
        "below any other) and no second shot (no ladder). It reads the merges a shot makes as "
        "the expert does.";
    return s;
}

std::vector<BotSkill> BotSkill::All() {
    return {Expert(), Novice()};
}

const BotSkill* BotSkill::Find(std::string_view name) {
    static const std::vector<BotSkill> all = All();
    for (const BotSkill& s : all)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace game
