/*
 * Follows a LocalizedText from creation to refresh: it fills both the UI text and the world text
 * of its object, then keeps them until it is enabled again or UpdateText is called. Changing
 * activeLanguage by itself notifies no label.
 */
#include <gtest/gtest.h>

#include "game/ui/localization/localized_text.h"

#include "tests/game/ui/localization/localization_fixture.h"

namespace game {
namespace {

struct LocalizedTextTest : testing_localization::LocalizedSceneFixture {};

TEST_F(LocalizedTextTest, WritesEveryTextComponentAndRefreshesOnEnable) {
    LoadSmallTable();
    Localizator::activeLanguage = "ru";
    LocalizedText* level = Label("Level");
    LocalizedText* shout = Label("Play", true);
    LocalizedText* blank = Label("");
    world.Step(1.0f / 60);
    EXPECT_EQ(Ui(level), "Уровень");
    EXPECT_EQ(World3D(level), "Уровень");
    EXPECT_EQ(Ui(shout), "ИГРАТЬ");
    EXPECT_EQ(Ui(blank), "placeholder") << "an empty key leaves the text alone";

    Localizator::activeLanguage = "de";
    world.Step(1.0f / 60);
    EXPECT_EQ(Ui(level), "Уровень") << "no refresh until enabled again";
    // The off and on switch refreshes the label within the call, with no step needed.
    level->gameObject().SetActive(false);
    level->gameObject().SetActive(true);
    EXPECT_EQ(Ui(level), "Level");
    shout->UpdateText();
    EXPECT_EQ(Ui(shout), "PLAY") << "German lacks it: English";
}

}  // namespace
}  // namespace game
