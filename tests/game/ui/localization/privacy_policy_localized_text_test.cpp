/*
 * Checks that PrivacyPolicyLocalizedText writes the built-in text for its key during the first
 * step, in upper case when asked. Until then, and for good when the key is empty, the label keeps
 * its placeholder.
 */
#include <gtest/gtest.h>

#include "game/ui/localization/privacy_policy_localized_text.h"

#include "tests/game/ui/localization/localization_fixture.h"

namespace game {
namespace {

struct PrivacyPolicyLocalizedTextTest : testing_localization::LocalizedSceneFixture {
    PrivacyPolicyLocalizedText* Privacy(const std::string& key, bool toUpper) {
        engine::GameObject* o = TextObject("Privacy Label");
        // The component must not wake before key and ToUpper are set, hence the build bracket
        // around it.
        world.BeginBuild();
        auto* t = o->AddComponent<PrivacyPolicyLocalizedText>();
        t->key = key;
        t->ToUpper = toUpper;
        world.EndBuild();
        return t;
    }
};

TEST_F(PrivacyPolicyLocalizedTextTest, WritesTheBuiltInTextAtStart) {
    engine::SystemLanguage::SetOverride("Russian");
    auto* title = Privacy("PrivacyPolicyTitle", true);
    auto* agree = Privacy("Agree", false);
    auto* blank = Privacy("", true);
    EXPECT_EQ(Ui(title), "placeholder") << "set at start";
    world.Step(1.0f / 60);
    // Upper-casing has to handle Cyrillic letters and leave the line break inside the title
    // intact.
    EXPECT_EQ(Ui(title), "ПОЛИТИКА\nКОНФИДЕНЦИАЛЬНОСТИ");
    EXPECT_EQ(Ui(agree), "Принять");
    EXPECT_EQ(Ui(blank), "placeholder") << "an empty key leaves the text alone";
}

}  // namespace
}  // namespace game
