/*
 * Checks through the ICurrentScreen interface that a screen manager reports the name it was built
 * with until another is set, and from then on whichever name was set last, whatever order the
 * names come in.
 */
#include <gtest/gtest.h>

#include "game/startup/screen_manager.h"
#include "game/startup/screen_names.h"

namespace game {
namespace {

TEST(ScreenManagerTest, ReturnsTheInitialNameUntilChangedThenTheLastNameSet) {
    ScreenManager screens(ScreenNames::Splash);
    ICurrentScreen& current = screens;
    EXPECT_EQ(current.GetCurrentScreen(), "splash");
    for (const char* name : {ScreenNames::Privacy, ScreenNames::StartScreen, ScreenNames::Game,
                             ScreenNames::End, ScreenNames::SkinsBalls, ScreenNames::SkinsGuns}) {
        current.SetCurrentScreen(name);
        EXPECT_EQ(current.GetCurrentScreen(), name);
    }
    current.SetCurrentScreen("");
    EXPECT_EQ(current.GetCurrentScreen(), "");
}

}  // namespace
}  // namespace game
