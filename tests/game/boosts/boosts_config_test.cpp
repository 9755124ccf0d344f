/*
 * Reads boost settings in two ways: the shipped file through Load, and hand-written JSON through
 * Parse. The shipped data must serve each of the four kinds and tie the kinds to the right boosts.
 * The other test feeds Parse one broken document at a time and expects an AssetError whose text
 * names the entry and field at fault.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "game/boosts/boosts_config.h"

namespace game {
namespace {

TEST(BoostsConfigTest, TheShippedBoostsLoad) {
    // Load takes no path, so the root is pointed at the shipped assets before it runs.
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    BoostsConfig c = BoostsConfig::Load();
    for (std::int32_t kind : {-2, 0, -1, 1}) {
        // Fatal on purpose: the checks below dereference the result of Find for these kinds.
        ASSERT_NE(c.Find(kind), nullptr) << kind;
    }
    EXPECT_EQ(c.Find(-1)->Boost, "Rollback");
    EXPECT_LT(c.Find(-1)->targetSpeed, 0);
    EXPECT_EQ(c.Find(1)->Boost, "Union");
    // The slow-down and the stop share kinds -2 and 0 between them, in either order.
    std::string pair = c.Find(-2)->Boost + "," + c.Find(0)->Boost;
    EXPECT_TRUE(pair == "Slowdown,Stop" || pair == "Stop,Slowdown") << pair;
    EXPECT_EQ(c.boostVisuals.size(), 4u);
    EXPECT_FALSE(c.blinkColors.empty());
}

TEST(BoostsConfigTest, BadEntriesAreOneLineErrorsNamingFileAndField) {
    // A valid entry for the cases whose fault lies elsewhere: used twice for the duplicate kind,
    // and once beneath each bad icon.
    const std::string good =
        R"({"Index": -2, "Boost": "Slowdown", "targetSpeed": 0.3, "actionTime": 5, )"
        R"("switchDuration": 0.5})";
    // The first two strings are pasted between the brackets of their arrays, so they hold bare
    // elements, and an empty one gives an empty list. The third is a part of the message, not the
    // whole of it.
    struct Case {
        std::string boosts;
        std::string visuals;
        std::string expected;
    };
    // The target speed allowed depends on the boost: 1.5 is too fast for a slow-down, 0.2 is not a
    // stop, and 0 is not a roll-back. The icon for kind -1 is refused because only kind -2 is in
    // the list beside it.
    const Case cases[] = {
        {R"({"Index": -2, "Boost": "Slowdown", "targetSpeed": 0.3, "actionTime": -1, )"
         R"("switchDuration": 0.5})",
         "", "boosts.json: boosts[0].actionTime: -1 is outside 0 to 60"},
        {R"({"Boost": "Stop", "targetSpeed": 0, "actionTime": 1, "switchDuration": 0})", "",
         "boosts.json: boosts[0].Index"},
        {R"({"Index": -2, "Boost": "Slowdown", "targetSpeed": 1.5, "actionTime": 5, )"
         R"("switchDuration": 0.5})",
         "", "boosts.json: boosts[0].targetSpeed: 1.5 is outside 0 to 1"},
        {R"({"Index": 0, "Boost": "Stop", "targetSpeed": 0.2, "actionTime": 1, )"
         R"("switchDuration": 0})",
         "", "boosts[0].targetSpeed"},
        {R"({"Index": -1, "Boost": "Rollback", "targetSpeed": 0, "actionTime": 1, )"
         R"("switchDuration": 0})",
         "", "boosts[0].targetSpeed: 0 leaves the chain still"},
        {R"({"Index": -1, "Boost": "Rewind", "targetSpeed": -1, "actionTime": 1, )"
         R"("switchDuration": 0})",
         "", "boosts[0].Boost: \"Rewind\" is not Slowdown, Stop, Rollback or Union"},
        {R"({"Index": 3, "Boost": "Union"})", "", "boosts[0].Index"},
        {good + "," + good, "", "boosts[1].Index: kind -2 is served twice (first at boosts[0])"},
        {good, R"({"Value": -1, "Sprite": "ring"})",
         "boostVisuals[0].Value: kind -1 has an icon but no entry in \"boosts\""},
        {good, R"({"Value": -2, "Sprite": ""})", "boostVisuals[0].Sprite"},
        {R"({"Index": -2, "Boost": "Slowdown", "targetSpeed": 0.3, "actionTime": 5, )"
         R"("switchDuration": 0.5, "speed": 1})",
         "", "boosts[0].speed: unknown field"},
    };
    for (const Case& c : cases) {
        // Parsed outside the try, so a typing slip in a case surfaces as the JSON library's own
        // exception and cannot pass for the expected error.
        nlohmann::json json = nlohmann::json::parse("{\"boosts\": [" + c.boosts +
                                                    "], \"boostVisuals\": [" + c.visuals + "]}");
        try {
            BoostsConfig::Parse("boosts.json", json);
            // Reached only if Parse returns normally. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted: " << c.boosts << " / " << c.visuals;
        } catch (const engine::AssetError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
    // The curves: keys within range, at distinct times.
    for (auto [timer, expected] :
         {std::pair{R"({"fadeCurve": [{"time": 0, "value": 2}]})", "timer.fadeCurve[0].value"},
          std::pair{R"({"fadeCurve": [{"time": 0.5, "value": 0}, {"time": 0.5, "value": 1}]})",
                    "timer.fadeCurve[1].time: a second key at 0.5"}}) {
        // Both lists are empty, which leaves the curve as the only thing to object to. For two
        // keys at 0.5 the error names the later one, index 1.
        nlohmann::json json = nlohmann::json::parse(
            std::string(R"({"boosts": [], "boostVisuals": [], "timer": )") + timer + "}");
        try {
            BoostsConfig::Parse("boosts.json", json);
            ADD_FAILURE() << "accepted: " << timer;
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace game
