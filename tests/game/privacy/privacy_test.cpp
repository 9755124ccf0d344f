/*
 * Covers the privacy dialog and the text it shows. The first group plays through whole launches
 * and follows two saved keys, one for the accepted policy and one for the first entry, which
 * together decide whether the dialog appears and whether a game starts without Play. The second
 * group works without the level scene: it checks unescaping, the choice between remote and local
 * text, and the errors and language fallback of the config and policy files.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_text.h"
#include "game/privacy/privacy.h"
#include "game/privacy/set_policy_text.h"
#include "game/startup/i_current_screen.h"
#include "game/startup/screen_names.h"
#include "services/quorvel_remote/remote_dummy.h"

#include "tests/game/level/level_scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

class FirstInstallTest : public LevelSceneFixture {
public:
    // Set in the constructor because GoogleTest runs SetUp after it, so the flag is in place
    // before any set-up work.
    FirstInstallTest() { firstInstall = true; }

    bool DialogShown() { return Shown("Privacy Dialog"); }
    // Gives an empty string when no current screen is registered, so a comparison fails with a
    // message instead of dereferencing null.
    std::string Screen() {
        auto screen = container->TryResolve<ICurrentScreen>();
        return screen ? screen->GetCurrentScreen() : "";
    }
};

TEST_F(FirstInstallTest, DeclineAsksAgainAndTheFirstAcceptStartsTheFirstGameByItself) {
    PastSplash();
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(Screen(), ScreenNames::Privacy);
    EXPECT_TRUE(PlayHolds::IsHeld(Privacy::kHoldName));
    EXPECT_FALSE(Tap("Play Button")) << "the start screen waits, unseen, behind the dialog";
    auto* start = world->Find("Start Screen");
    auto* group = start ? start->GetComponent<engine::CanvasGroup>() : nullptr;
    ASSERT_TRUE(group);
    // The start screen already exists in the scene at this point; it is hidden by its alpha, not
    // by being absent.
    EXPECT_EQ(group->alpha, 0);
    auto* policy = world->Find("Policy")->GetComponent<engine::UIText>();
    EXPECT_NE(policy->text.find("Mergeline"), std::string::npos) << "the local text is shown";

    ASSERT_TRUE(Tap("Decline Button"));
    Frames(2);  // the scene loads again
    EXPECT_EQ(engine::Prefs::GetInt("Privacy.IsApplied"), 0);
    EXPECT_TRUE(DialogShown());
    // Declining must leave this key at 0, or the accept below would no longer count as the first
    // entry and would not start the game.
    EXPECT_EQ(engine::Prefs::GetInt("FirstEnterSaveKey"), 0);

    ASSERT_TRUE(Tap("Accept Button"));
    EXPECT_EQ(engine::Prefs::GetInt("Privacy.IsApplied"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("FirstEnterSaveKey"), 1);
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(PlayHolds::IsHeld(Privacy::kHoldName));
    // The game starts some frames after the accept, so this waits up to 300 frames and leaves
    // early once it runs. On a stall the message lists what still holds the game.
    for (int i = 0; i < 300 && GameManager::IsGameStopped; ++i)
        Frames(1);
    EXPECT_FALSE(GameManager::IsGameStopped) << "the first game starts without Play: " << Holds();

    // The next launch is a returning player's: no dialog, the start screen waits for Play.
    Launch();
    PastSplash();
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(Screen(), ScreenNames::StartScreen);
    EXPECT_TRUE(Tap("Play Button"));
}

TEST_F(FirstInstallTest, AcceptingAfterTheFirstEntryWasMarkedPressesNoPlay) {
    // Written before Launch, so the new start-up finds the first entry marked while the policy is
    // still not accepted.
    engine::Prefs::SetInt("FirstEnterSaveKey", 1);
    Launch();
    PastSplash();
    ASSERT_TRUE(DialogShown());
    ASSERT_TRUE(Tap("Accept Button"));
    // Gives an automatic start time to happen, so the check below does not pass merely by looking
    // too early.
    Frames(120);
    EXPECT_TRUE(GameManager::IsGameStopped) << "the start screen still waits for Play";
    EXPECT_TRUE(Tap("Play Button"));
}

class PrivacyTextTest : public ::testing::Test {};

TEST_F(PrivacyTextTest, RemoteTextsAreUnescaped) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {R"(one\ntwo)", "one\ntwo"},
        {R"(caf\u00e9 \u041f)", "café П"},
        {R"(tab\there \\ "q\"")", "tab\there \\ \"q\"\""},
        {R"(\u12)", R"(\u12)"},                // too short: kept as written
        {R"(\uZZZZ)", R"(\uZZZZ)"},            // not hexadecimal
        {R"(\ud800 half)", R"(\ud800 half)"},  // a lone surrogate is no character
        {R"(ends with \)", R"(ends with \)"},
        {R"(\q)", R"(\q)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Privacy::Unescape(c.in), c.out) << c.in;
}

// The test keeps its own pointer to this remote, so it can change the text between two Construct
// calls.
struct FixedRemote : quorvel::remote::RemoteDummy {
    std::string text;
    std::string GetPrivacyText() const override { return text; }
};

TEST_F(PrivacyTextTest, BaseAndEmptyKeepTheLocalTextAnythingElseReplacesIt) {
    engine::World w;
    auto* text = w.CreateObject("Policy")->AddComponent<engine::UIText>();
    auto* privacy = w.CreateObject("Privacy")->AddComponent<Privacy>();
    privacy->PolicyText.Reset(text);
    auto remote = std::make_shared<FixedRemote>();
    for (const char* keeps : {"base", ""}) {
        // Put back on each pass, so a replacement made by one value cannot carry over to the next.
        text->text = "local";
        remote->text = keeps;
        privacy->Construct(nullptr, remote);
        EXPECT_EQ(text->text, "local") << "'" << keeps << "'";
    }
    // The backslash and n arrive as two characters and are shown as a line break, so remote text
    // is unescaped on its way to the label.
    remote->text = R"(Remote\npolicy)";
    privacy->Construct(nullptr, remote);
    EXPECT_EQ(text->text, "Remote\npolicy");
}

TEST_F(PrivacyTextTest, TheConfigNamesItsFileAndFieldAndStaysInsideTheAssets) {
    support::TempDir temp{"mergeline-privacy"};
    engine::Assets::SetRoots(temp.Path().string());
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"([])", "privacy.json: General: expected an object"},
        {R"({"General": {}})", "privacy.json: General.localePath: expected a non-empty text"},
        {R"({"General": {"localePath": "../../etc/passwd"}})",
         "privacy.json: General.localePath: '../../etc/passwd' is not a path inside the assets"},
    };
    // Each pass overwrites the same file. The whole message is compared, so rewording an error or
    // renaming a field breaks this test.
    for (const Case& c : cases) {
        std::ofstream(temp.Path() / "privacy.json") << c.json;
        try {
            PrivacyConfig::Load();
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    std::filesystem::create_directories(temp.Path() / "privacy");
    std::ofstream(temp.Path() / "privacy" / "policy.en.txt") << "English policy";
    // Built with its defaults, not loaded, so the bad privacy.json left by the loop plays no part.
    // Just the English file exists here, which forces the fallback for ru.
    PrivacyConfig config;
    EXPECT_EQ(SetPolicyText::ReadPolicy(config, "ru"), "English policy") << "falls back to en";
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    EXPECT_NE(SetPolicyText::ReadPolicy(config, "ru").find("Mergeline"), std::string::npos);
}

}  // namespace
}  // namespace game
