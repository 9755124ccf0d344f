/*
 * Checks how reminder definitions are read from JSON assets, first from the game's own asset
 * folder, then from a temporary folder with a single broken file. The asset roots are set by a
 * static call and outlive a test, so each test sets them before it reads.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "game/notifications/local_notification.h"

#include "tests/support/temp_dir.h"

namespace game {
namespace {

TEST(LocalNotificationTest, TheGameRemindsTomorrowEveningAndAfterThreeDays) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    std::vector<LocalNotification> all = LocalNotification::ReadAll();
    ASSERT_EQ(all.size(), 2u);
    // Checked by index, so the order of the result is pinned too.
    EXPECT_EQ(all[0].data.id, "daily_level");
    EXPECT_EQ(all[0].data.textKey, "Reminder.DailyLevel");
    EXPECT_EQ(all[0].data.dayDelay, 1);
    EXPECT_EQ(all[0].data.hour, 18);
    EXPECT_EQ(all[1].data.id, "come_back");
    EXPECT_EQ(all[1].data.dayDelay, 3);
}

TEST(LocalNotificationTest, ABadAssetNamesItsFileAndField) {
    support::TempDir dir("mergeline-reminder-assets");
    std::filesystem::create_directories(dir.Path() / "notifications");
    // The other fields are filled in, so hour is the one to blame. The unnamed stream closes with
    // the statement, so the file is complete before ReadAll.
    std::ofstream(dir.Path() / "notifications" / "late.json")
        << R"({"id": "late", "name": "n", "description": "d", "title": "t", "textKey": "k",
              "hour": 25, "min": 0, "sec": 0, "dayDelay": 1})";
    engine::Assets::SetRoots(dir.Path().string());
    try {
        LocalNotification::ReadAll();
        ADD_FAILURE() << "an hour of 25 was taken";
    } catch (const engine::AssetError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("notifications/late.json"), std::string::npos) << what;
        EXPECT_NE(what.find("hour"), std::string::npos) << what;
    }
    // Without this, later tests in the same process would look for assets in the temporary folder.
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
}

}  // namespace
}  // namespace game
