/*
 * Checks the list of earnable items: the real asset file loads, malformed lists are rejected with
 * a message that points at the faulty field, and unlocking is saved per item. Parsing is fed JSON
 * text directly, so each fault can be tried without a file on disk.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "game/economy/percent_item.h"
#include "game/economy/prefs_keys.h"

namespace game {
namespace {

TEST(PercentItem, TheShippedListLoads) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    auto items = PercentItem::ReadAll();
    // An assertion rather than an expectation, because the next lines index the first item.
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0].GetId(), 0);
    EXPECT_FALSE(items[0].GetVisual().Open.name.empty());
}

TEST(PercentItem, BadListsFailInOneLineNamingFileAndField) {
    // A valid visual block shared by several cases, so the one fault left in each is the field
    // under test.
    const std::string ok = R"("visual": {"Locked": "ring", "Open": "ball", "Skins": "ball"})";
    struct Case {
        std::string json;
        std::string expected;  // part of the message
    };
    // Each expected text is a fragment of the message. For the repeated id it names items[1], the
    // second entry, because the first use of an id is valid.
    const Case cases[] = {
        {R"({"items": []})", "percent_items.json: items: expected at least one item"},
        {R"({})", "percent_items.json: items"},
        {R"({"items": [{"trickID": 1, "categoryID": 0, )" + ok +
             "}, {\"trickID\": 1, \"categoryID\": 0, " + ok + "}]}",
         "items[1].trickID: duplicate id 1"},
        {R"({"items": [{"trickID": -1, "categoryID": 0, )" + ok + "}]}", "trickID: -1 is outside"},
        {R"({"items": [{"trickID": 0, "categoryID": 0, "visual": {"Locked": "", "Open": "ball", "Skins": "ball"}}]})",
         "visual.Locked: expected a sprite name"},
        {R"({"items": [{"trickID": 0, "categoryID": 0, "visual": {"Locked": "ring", "Skins": "ball"}}]})",
         "visual.Open"},
        {R"({"items": [{"trickID": 0, "categoryID": 0, "visual": {"Locked": "../x", "Open": "b", "Skins": "b"}}]})",
         "visual.Locked: expected a plain sprite name"},
        {R"({"items": [{"trickID": 0, "categoryId": 0, )" + ok + "}]}",
         "categoryId: unknown field"},
    };
    for (const Case& c : cases) {
        try {
            PercentItem::ParseAll("percent_items.json", nlohmann::json::parse(c.json));
            // Reached when nothing was thrown, so a bad list that gets accepted is reported
            // instead of passing unnoticed.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::AssetError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
            // The message must stay on one line.
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

TEST(PercentItem, UnlockStoresOrderAndFlagUnderTheId) {
    engine::MemoryPreferencesStore store;
    engine::Prefs::SetStore(&store);
    PercentItem item;
    // The id becomes the suffix of both keys, Percent.7 for the flag and Percent.Order.7 for the
    // order, so changing an item's id would lose its saved state.
    item.trickID = 7;
    EXPECT_FALSE(item.GetUnlocked());
    EXPECT_EQ(item.GetUnlockedOrder(), -1) << "fresh install";
    item.Unlock(3);
    EXPECT_TRUE(item.GetUnlocked());
    EXPECT_EQ(store.GetInt("Percent.7", 0), 1);
    EXPECT_EQ(store.GetInt("Percent.Order.7", 0), 3);
    store.SetInt("Percent.7", 2);
    EXPECT_FALSE(item.GetUnlocked()) << "only 1 reads as unlocked";
    // The store is a local variable, so the global pointer to it is cleared before it goes out of
    // scope.
    engine::Prefs::SetStore(nullptr);
}

}  // namespace
}  // namespace game
