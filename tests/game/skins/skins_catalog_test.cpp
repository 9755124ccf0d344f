// assets/items.json: the skins the game ships, and one-line errors naming the file and the
// field for data it cannot use.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "engine/render/sprite_painter.h"
#include "game/skins/skins_catalog.h"

namespace game {
namespace {

// Checks the skins list from two sides: the shipped file read through the asset roots, and small
// JSON texts handed straight to the parser. SetUp points the roots at the asset folder, which has
// to happen before Read. The shipped data is held to the limits of the grid and the painter. The
// broken texts must each end in an AssetError whose message leads to the field at fault.
struct SkinsCatalogTest : ::testing::Test {
    void SetUp() override { engine::Assets::SetRoots(MERGELINE_ASSET_DIR); }
};

TEST_F(SkinsCatalogTest, TheShippedSkinsAreDrawnByTheGameOnTwoPagesOfBallsAndOneOfGuns) {
    SkinsCatalog catalog = SkinsCatalog::Read();
    std::vector<Item> balls = catalog.OfKind(ItemKind::Ball);
    std::vector<Item> guns = catalog.OfKind(ItemKind::Gun);
    EXPECT_GE(balls.size(), 12u);
    EXPECT_GE(guns.size(), 6u);
    EXPECT_EQ(balls.front().itemId, 0) << "a fresh install wears skin 0";
    std::set<std::int32_t> ballPages;
    // Holds the pairs of sprite names seen so far, balls and guns together, to catch two items
    // drawn from the same pictures.
    std::set<std::pair<std::string, std::string>> looks;
    for (const Item& item : catalog.items) {
        SCOPED_TRACE(item.itemName);
        for (const engine::Sprite& s : {item.spritePair.Background, item.spritePair.Foreground}) {
            // Either half of a pair may be empty, such as a ball without an overlay, so only named
            // sprites are looked up.
            if (s) {
                EXPECT_TRUE(engine::SpritePainter::Knows(s.name)) << s.name << " is painted";
            }
        }
        if (item.kind == ItemKind::Ball) {
            ballPages.insert(item.categoryId);
            // Counts the balls that share this one's page, itself included. Six pass and a seventh
            // fails, as it would have no cell.
            EXPECT_LT(std::count_if(balls.begin(), balls.end(),
                                    [&](const Item& b) { return b.categoryId == item.categoryId; }),
                      7)
                << "six cells to a page";
        }
        // The set's insert returns false in second when the pair is already there, so the later of
        // two equal looks is reported under its own name.
        EXPECT_TRUE(
            looks.insert({item.spritePair.Background.name, item.spritePair.Foreground.name}).second)
            << "two skins look the same";
    }
    // An exact match, so an empty page fails as surely as a ball placed on a third one.
    EXPECT_EQ(ballPages, (std::set<std::int32_t>{0, 1}));
    for (const Item& gun : guns)
        EXPECT_EQ(gun.categoryId, 0);
    EXPECT_EQ(catalog.costUnit, 100);
    EXPECT_EQ(catalog.costMax, 500);
}

// Each case breaks one rule in an otherwise valid list, so the field named in the message can only
// come from that rule.
TEST_F(SkinsCatalogTest, BadDataIsOneLineNamingTheFileAndTheField) {
    // The valid ball has an empty Foreground and the valid gun an empty Background. The cases
    // below empty the other half, which is the one each kind requires.
    const char* ball = R"({"itemName": "A", "itemId": 0, "categoryId": 0, "kind": "ball",
                           "spritePair": {"Background": "ball", "Foreground": ""}})";
    const char* gun = R"({"itemName": "G", "itemId": 100, "categoryId": 0, "kind": "gun",
                          "spritePair": {"Background": "", "Foreground": "rounded"}})";
    // Puts the two valid items first, so an added one is always items[2], the index the expected
    // fields use. The extra text brings its own leading comma, and head has to end with one
    // because it goes before the list.
    auto with = [&](const std::string& extra, const std::string& head = "") {
        return "{" + head + R"("items": [)" + ball + "," + gun + extra + "]}";
    };
    // The field is a piece of text expected somewhere in the message: a full path for a bad item,
    // a bare name for a value at the top level or for the list itself.
    struct Case {
        const char* what;
        std::string json;
        const char* field;
    };
    const Case cases[] = {
        {"an empty list", R"({"items": []})", "items"},
        {"no list", R"({"costUnit": 100})", "items"},
        {"a duplicate id", with(R"(,{"itemName": "B", "itemId": 0, "categoryId": 0,
              "kind": "ball", "spritePair": {"Background": "ball", "Foreground": ""}})"),
         "items[2].itemId"},
        {"a negative id", with(R"(,{"itemName": "B", "itemId": -3, "categoryId": 0,
              "kind": "ball", "spritePair": {"Background": "ball", "Foreground": ""}})"),
         "items[2].itemId"},
        {"a negative price", with("", R"("costUnit": -100, )"), "costUnit"},
        {"a negative cap", with("", R"("costMax": -1, )"), "costMax"},
        {"a ball without its body", with(R"(,{"itemName": "B", "itemId": 1, "categoryId": 0,
              "kind": "ball", "spritePair": {"Background": "", "Foreground": "gloss"}})"),
         "items[2].spritePair.Background"},
        {"a missing sprite name", with(R"(,{"itemName": "B", "itemId": 1, "categoryId": 0,
              "kind": "ball", "spritePair": {"Background": "ball"}})"),
         "items[2].spritePair.Foreground"},
        {"a gun without its barrel", with(R"(,{"itemName": "H", "itemId": 101, "categoryId": 0,
              "kind": "gun", "spritePair": {"Background": "", "Foreground": ""}})"),
         "items[2].spritePair.Foreground"},
        {"a sprite that is a path", with(R"(,{"itemName": "B", "itemId": 1, "categoryId": 0,
              "kind": "ball", "spritePair": {"Background": "../x", "Foreground": ""}})"),
         "items[2].spritePair.Background"},
        {"an unknown kind", with(R"(,{"itemName": "B", "itemId": 1, "categoryId": 0,
              "kind": "hat", "spritePair": {"Background": "ball", "Foreground": ""}})"),
         "items[2].kind"},
        {"a page out of range", with(R"(,{"itemName": "B", "itemId": 1, "categoryId": 100,
              "kind": "ball", "spritePair": {"Background": "ball", "Foreground": ""}})"),
         "items[2].categoryId"},
        {"an unknown field", with(R"(,{"itemName": "B", "itemId": 1, "categoryId": 0,
              "kind": "ball", "price": 5, "spritePair": {"Background": "ball", "Foreground": ""}})"),
         "items[2].price"},
        {"no gun at all", std::string(R"({"items": [)") + ball + "]}", "items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The case text has to be well-formed JSON. A syntax error would throw the JSON
            // library's own exception, which the handler for AssetError does not catch. The
            // failure after this call is reached only when the parser accepts the data.
            SkinsCatalog::Parse("items.json", nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so this
            // demands the file name as a prefix and not just somewhere in the message.
            EXPECT_EQ(message.rfind("items.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace game
