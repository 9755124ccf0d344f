#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/skins/item.h"

namespace game {

/// Every skin and the inputs of the random purchase's price, from assets/items.json:
///
///     {"costUnit": 100, "costMax": 500,
///      "items": [{"itemName": "Classic", "itemId": 0, "categoryId": 0, "kind": "ball",
///                 "spritePair": {"Background": "ball", "Foreground": ""}}, ...]}
///
/// Ids are unique over the whole file and not negative (the bare id is the unlock flag's
/// key); pages lie in 0..99; a ball's Background and a gun's Foreground name a sprite (the
/// other may be ""); both kinds have a skin; prices are not negative. Every error is one line
/// naming the file and the field.
struct SkinsCatalog {
    static constexpr const char* kFile = "items.json";

    std::vector<Item> items;
    std::int32_t costUnit = 100;  // price per owned skin
    std::int32_t costMax = 500;   // the price stops here

    /// The items of one kind, in file order.
    std::vector<Item> OfKind(ItemKind kind) const;

    /// Reads assets/items.json. Throws engine::AssetError.
    static SkinsCatalog Read();
    /// Reads parsed JSON; `file` is the name errors give.
    static SkinsCatalog Parse(const std::string& file, const nlohmann::json& json);
};

}  // namespace game
