/*
 * Reads the tutorial settings from the shipped assets and from a temporary override folder,
 * checking the defaults and the error for a bad value.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "game/tutorial/tutorial_settings.h"

#include "tests/support/temp_dir.h"

namespace game {
namespace {

class TutorialSettingsTest : public ::testing::Test {
protected:
    support::TempDir dir{"mergeline-tutorial-settings"};
    // The asset roots are global, so the override folder is dropped before the next test.
    void TearDown() override { engine::Assets::SetRoots(MERGELINE_ASSET_DIR); }
    void Override(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read.
        std::ofstream(dir.File("tutorial.json")) << json;
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR, dir.Path().string());
    }
};

TEST_F(TutorialSettingsTest, TheShippedFileReadsAndABadValueNamesItsField) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    TutorialSettings shipped = TutorialSettings::Read();
    EXPECT_EQ(shipped.level, 0);
    EXPECT_GT(shipped.autoContinueSeconds, 0);

    Override(R"({"afterShotDelay": 2.5})");
    TutorialSettings some = TutorialSettings::Read();
    EXPECT_FLOAT_EQ(some.afterShotDelay, 2.5f);
    // Missing fields come from the struct's own defaults, not from the shipped file.
    EXPECT_FLOAT_EQ(some.boostOpenDelay, TutorialSettings{}.boostOpenDelay) << "the rest default";

    Override(R"({"autoContinueSeconds": -1})");
    try {
        TutorialSettings::Read();
        ADD_FAILURE() << "a negative time was taken";
    } catch (const engine::AssetError& e) {
        // The message must name both the file and the field.
        EXPECT_NE(std::string(e.what()).find("tutorial.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("autoContinueSeconds"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace game
