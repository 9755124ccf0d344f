/*
 * Checks that the component upper-cases its object's UI text when added and on a later enable,
 * leaving the 3D text alone.
 */
#include <gtest/gtest.h>

#include "game/ui/localization/upper_case.h"

#include "tests/game/ui/localization/localization_fixture.h"

namespace game {
namespace {

struct UpperCaseTest : testing_localization::LocalizedSceneFixture {};

TEST_F(UpperCaseTest, UpperCasesTheUiTextOnEveryEnable) {
    engine::GameObject* o = TextObject();
    auto* text = o->GetComponent<engine::UIText>();
    text->text = "Лучший счет 120";
    auto* upper = o->AddComponent<UpperCase>();
    EXPECT_EQ(text->text, "ЛУЧШИЙ СЧЕТ 120");
    EXPECT_EQ(World3D(upper), "placeholder") << "only the UI text";

    // Text set while inactive is converted at the re-enable, so one pass at creation would not do.
    o->SetActive(false);
    text->text = "best score";
    o->SetActive(true);
    EXPECT_EQ(text->text, "BEST SCORE");
}

}  // namespace
}  // namespace game
