#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/economy/i_managing_part.h"

namespace game {

/// An item of the percent progression, read from assets/percent_items.json in earning order:
///
///     {"items": [{"trickID": 0, "categoryID": 0,
///                 "visual": {"Locked": "ring", "Open": "ball", "Skins": "ball"}}, ...]}
///
/// Every field is required. Ids are unique and not negative (they become key parts),
/// categories lie in 0..99, and each sprite is a plain, non-empty name. An empty list is an
/// error naming the file.
class PercentItem : public IManagingPart {
public:
    static constexpr const char* kFile = "percent_items.json";

    std::int32_t trickID = 0;
    std::int32_t categoryID = 0;
    VisualParams visual;

    bool GetUnlocked() const override;
    std::int32_t GetUnlockedOrder() const override;
    std::int32_t GetId() const override { return trickID; }
    std::int32_t GetCategory() const override { return categoryID; }
    void Unlock(std::int32_t unlockOrder) override;
    VisualParams GetVisual() const override { return visual; }

    /// Reads assets/percent_items.json. Throws engine::AssetError naming the file and field.
    static std::vector<PercentItem> ReadAll();
    /// Reads parsed JSON; `file` is the name errors give.
    static std::vector<PercentItem> ParseAll(const std::string& file, const nlohmann::json& json);
};

}  // namespace game
