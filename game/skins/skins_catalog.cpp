/*
 * Turns the skins JSON into a validated list of items plus two cost numbers. Parse checks the root
 * fields, then each entry and its sprite pair, and finally that both kinds occur; problems are
 * reported through the reader's Fail with the field concerned. Items keep their file order, which
 * matters because the first of each kind is the one always owned.
 */
#include "game/skins/skins_catalog.h"

#include <set>

#include "engine/assets/asset_reader.h"

namespace game {

namespace {

// The upper bound is the largest std::int32_t, the type of itemId.
constexpr engine::NumberRange kIds = {0, 2147483647, "the skin's id, its saved key"};
constexpr engine::NumberRange kPages = {0, 99, "the page of the skins window it is shown on"};
constexpr engine::NumberRange kPrices = {0, 1000000, "coins"};

// Rejecting unknown names turns a misspelt optional field, such as "costunit", into an error
// instead of a silent default.
void CheckKeys(const engine::JsonReader& r, const std::set<std::string>& known) {
    if (!r.Value().is_object()) r.Fail("", "expected an object");
    for (const auto& [key, value] : r.Value().items()) {
        if (!known.count(key)) r.Fail(key, "unknown field");
    }
}

engine::Sprite ReadSprite(const engine::JsonReader& pair, const std::string& key, bool required) {
    // The key must be present even where an empty name is allowed, so a missing picture is always
    // a deliberate "".
    if (!pair.Has(key)) pair.Fail(key, "expected a sprite name");
    std::string name = pair.String(key);
    if (name.empty()) {
        if (required) pair.Fail(key, "expected a sprite name");
        return {};
    }
    // The name may become a file name under the sprites folder.
    if (!engine::Assets::IsPlainName(name)) pair.Fail(key, "expected a plain sprite name");
    return engine::Sprite(name);
}

ItemKind ReadKind(const engine::JsonReader& r) {
    std::string kind = r.String("kind");
    if (kind == "ball") return ItemKind::Ball;
    // Relies on Fail not returning; otherwise an unknown kind would be taken for a gun.
    if (kind != "gun") r.Fail("kind", "expected \"ball\" or \"gun\", not \"" + kind + "\"");
    return ItemKind::Gun;
}

}  // namespace

std::vector<Item> SkinsCatalog::OfKind(ItemKind kind) const {
    std::vector<Item> out;
    // Copies in file order, so the first item of the result is the first of that kind in the file.
    for (const Item& item : items)
        if (item.kind == kind) out.push_back(item);
    return out;
}

SkinsCatalog SkinsCatalog::Read() {
    return Parse(kFile, engine::Assets::ReadJson(kFile));
}

SkinsCatalog SkinsCatalog::Parse(const std::string& file, const nlohmann::json& json) {
    engine::JsonReader root(file, json);
    CheckKeys(root, {"costUnit", "costMax", "items"});
    SkinsCatalog catalog;
    // The catalog's own initial value serves as the default when the field is absent.
    catalog.costUnit = root.Int("costUnit", catalog.costUnit, kPrices);
    catalog.costMax = root.Int("costMax", catalog.costMax, kPrices);
    std::vector<engine::JsonReader> entries = root.Array("items");
    if (entries.empty()) root.Fail("items", "expected at least one skin");
    std::set<std::int32_t> ids;
    bool balls = false, guns = false;
    for (const engine::JsonReader& e : entries) {
        CheckKeys(e, {"itemName", "itemId", "categoryId", "kind", "spritePair"});
        Item item;
        item.itemName = e.String("itemName");
        item.itemId = e.Int("itemId", kIds);
        // Ids must be unique across balls and guns together, because the unlock flag is keyed by
        // id alone: a ball 12 and a gun 12 would be owned as one.
        if (!ids.insert(item.itemId).second) {
            e.Fail("itemId", "duplicate id " + std::to_string(item.itemId));
        }
        item.categoryId = e.Int("categoryId", kPages);
        item.kind = ReadKind(e);
        engine::JsonReader pair = e.Object("spritePair");
        CheckKeys(pair, {"Background", "Foreground"});
        // A ball needs its body, a gun its barrel; the other picture may be empty.
        bool ball = item.kind == ItemKind::Ball;
        // A ball with an empty Foreground passes and gets an empty Sprite, for which SkinItem
        // disables the image; an empty Background fails.
        item.spritePair.Background = ReadSprite(pair, "Background", ball);
        item.spritePair.Foreground = ReadSprite(pair, "Foreground", !ball);
        (item.kind == ItemKind::Ball ? balls : guns) = true;
        catalog.items.push_back(std::move(item));
    }
    // A tab without a single skin would have nothing to show or to own.
    if (!balls) root.Fail("items", "expected at least one \"ball\" skin");
    if (!guns) root.Fail("items", "expected at least one \"gun\" skin");
    return catalog;
}

}  // namespace game
