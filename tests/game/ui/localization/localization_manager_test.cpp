/*
 * Checks that adding a LocalizationManager replaces the active language with Russian or English,
 * according to the device, and rewrites labels that already exist. Both cases share one world, so
 * the first case's label and manager are still there during the second.
 */
#include <gtest/gtest.h>

#include "game/ui/localization/localization_manager.h"

#include "tests/game/ui/localization/localization_fixture.h"

namespace game {
namespace {

struct LocalizationManagerTest : testing_localization::LocalizedSceneFixture {};

TEST_F(LocalizationManagerTest, ShowsOnlyRussianOrEnglishAndRefreshesTheLabels) {
    LoadSmallTable();
    struct Case {
        const char* device;
        const char* language;
        const char* hello;
    } cases[] = {{"German", "en", "Hi there"}, {"Russian", "ru", "Привет"}};
    for (const Case& c : cases) {
        engine::SystemLanguage::SetOverride(c.device);
        // German is neither expected result, so each case has to show a real change, from "Hallo"
        // to "Hi there" or "Привет".
        Localizator::activeLanguage = "de";  // what a German device gets at load
        LocalizedText* hello = Label("Hello");
        EXPECT_EQ(Ui(hello), "Hallo");
        // No step follows: the language and the label must change as the component is added.
        world.CreateObject("Localization")->AddComponent<LocalizationManager>();
        EXPECT_EQ(Localizator::activeLanguage, c.language) << c.device;
        EXPECT_EQ(Ui(hello), c.hello) << c.device;
    }
}

}  // namespace
}  // namespace game
