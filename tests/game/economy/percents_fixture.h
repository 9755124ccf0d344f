/*
 * Supplies progression tests with an experience store and a manager over generated items, and
 * records the manager's events. Build has to come between SetUp and Run, so that the listeners are
 * in place when the start frame unlocks free items.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/economy/exp_store.h"
#include "game/economy/interface_tools.h"
#include "game/economy/percent_item.h"
#include "game/economy/percents_manager.h"

#include "tests/game/economy/economy_fixture.h"

namespace game {

/// An experience store and a progression of `count` items with ids 10, 11, ...
struct PercentsFixture : EconomyFixture {
    ExpStore* exp = nullptr;
    PercentsManager* manager = nullptr;
    std::vector<std::int32_t> chosen, unlocked;
    int allOpen = 0;

    static std::vector<PercentItem> Items(int count) {
        std::vector<PercentItem> items(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            auto& item = items[static_cast<std::size_t>(i)];
            item.trickID = 10 + i;
            // Integer division groups the items by four: 0 to 3 get category 0 and item 4 gets
            // category 1.
            item.categoryID = i / 4;
            std::string n = std::to_string(i);
            item.visual = {engine::Sprite("locked" + n), engine::Sprite("open" + n),
                           engine::Sprite("skin" + n)};
        }
        return items;
    }
    /// Builds the stores; the test sets the manager up and calls Run.
    void Build(int count, std::int32_t freeAtStart = 0) {
        exp = Add<ExpStore>("Exp");
        manager = Add<PercentsManager>("Percents Manager");
        manager->tricks = Items(count);
        manager->experience = exp;
        manager->availableAtStartTricksCount = freeAtStart;
        // Ids are kept in the order they were announced, so tests can compare whole sequences.
        manager->onChooseTrick.AddListener([this](std::int32_t id) { chosen.push_back(id); });
        manager->onUnlockTrick.AddListener([this](std::int32_t id) { unlocked.push_back(id); });
        manager->onAllOpen.AddListener([this] { ++allOpen; });
    }
    // Takes the list position, not the id: Item(1) has id 11. The index is not checked, so it must
    // be below the item count.
    IManagingPart* Item(int i) { return manager->managingParts[static_cast<std::size_t>(i)]; }
};

}  // namespace game
