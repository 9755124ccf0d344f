#include "game/bot/bot_skill.h"

namespace game {

BotSkill BotSkill::Expert() {
    BotSkill s;
    s.name = "expert";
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
