/*
 * Reads the progression items from JSON and keeps their unlock state in the preferences store.
 * ParseAll checks the structure, ranges, ids and sprite names before it returns a list, so a bad
 * entry fails the whole read. The items themselves hold no unlock state: the getters look it up by
 * trickID at each call, and copies of an item therefore agree.
 */
#include "game/economy/percent_item.h"

#include <set>

#include "engine/assets/asset_reader.h"
#include "engine/prefs/preferences_store.h"
#include "game/economy/prefs_keys.h"

namespace game {

namespace {
constexpr engine::NumberRange kIds = {0, 2147483647, "the item's id, part of its saved keys"};
constexpr engine::NumberRange kCategories = {0, 99, "the list page the item is shown on"};

// Also checks that the value is an object, so it runs before the fields are read. A misspelled key
// is reported under the name it has in the file.
void CheckKeys(const engine::JsonReader& r, const std::set<std::string>& known) {
    if (!r.Value().is_object()) r.Fail("", "expected an object");
    for (const auto& [key, value] : r.Value().items()) {
        if (!known.count(key)) r.Fail(key, "unknown field");
    }
}

engine::Sprite ReadSprite(const engine::JsonReader& visual, const std::string& key) {
    std::string name = visual.String(key);
    if (name.empty()) visual.Fail(key, "expected a sprite name");
    // The name may become a file name under the sprites folder.
    if (!engine::Assets::IsPlainName(name)) visual.Fail(key, "expected a plain sprite name");
    return engine::Sprite(name);
}
}  // namespace

bool PercentItem::GetUnlocked() const {
    return engine::Prefs::GetBool(PrefsKeys::Percent(trickID));
}

std::int32_t PercentItem::GetUnlockedOrder() const {
    return engine::Prefs::GetInt(PrefsKeys::PercentOrder(trickID));
}

void PercentItem::Unlock(std::int32_t unlockOrder) {
    // The order goes first, so that code which finds the flag set can already read the order that
    // belongs to it.
    engine::Prefs::Set(PrefsKeys::PercentOrder(trickID), unlockOrder);
    engine::Prefs::Set(PrefsKeys::Percent(trickID), true);
}

std::vector<PercentItem> PercentItem::ReadAll() {
    return ParseAll(kFile, engine::Assets::ReadJson(kFile));
}

std::vector<PercentItem> PercentItem::ParseAll(const std::string& file,
                                               const nlohmann::json& json) {
    engine::JsonReader root(file, json);
    CheckKeys(root, {"items"});
    std::vector<engine::JsonReader> entries = root.Array("items");
    if (entries.empty()) root.Fail("items", "expected at least one item");
    std::vector<PercentItem> items;
    std::set<std::int32_t> ids;
    for (const engine::JsonReader& e : entries) {
        CheckKeys(e, {"trickID", "categoryID", "visual"});
        PercentItem item;
        item.trickID = e.Int("trickID", kIds);
        // insert reports false for an id seen before: ids 0, 1, 1 fail at the third entry. Two
        // items with one id would share their saved keys, and unlocking one would unlock both.
        if (!ids.insert(item.trickID).second) {
            e.Fail("trickID", "duplicate id " + std::to_string(item.trickID));
        }
        item.categoryID = e.Int("categoryID", kCategories);
        engine::JsonReader visual = e.Object("visual");
        CheckKeys(visual, {"Locked", "Open", "Skins"});
        item.visual.Locked = ReadSprite(visual, "Locked");
        item.visual.Open = ReadSprite(visual, "Open");
        item.visual.Skins = ReadSprite(visual, "Skins");
        // Appending keeps the file's sequence, which is the earning order.
        items.push_back(item);
    }
    return items;
}

}  // namespace game
