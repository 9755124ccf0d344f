#pragma once
// Shared by the localization tests: a small table of texts, the shipped assets as the asset
// root, the log lines written during the test, and no language override left behind.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/world.h"
#include "engine/platform/system_language.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/ui_text.h"
#include "game/ui/localization/localizator.h"
#include "game/ui/localization/localized_text.h"

#include "tests/support/log_capture.h"

namespace game::testing_localization {

// "de" lacks "Play"; nobody has "Missing". "fa" and "iw" are reached only when asked for.
inline constexpr const char* kSmallTable = R"({
  "en": {"Language": "English", "Level": "Level", "Play": "Play", "Hello": "Hi there"},
  "ru": {"Language": "Русский", "Level": "Уровень", "Play": "Играть", "Hello": "Привет"},
  "de": {"Language": "Deutsch", "Level": "Level", "Hello": "Hallo"},
  "ar": {"Language": "العربية", "Level": "المستوى", "Play": "العب"},
  "fa": {"Level": "سطح"},
  "iw": {"Level": "שלב"}
})";

struct LocalizationFixture : ::testing::Test {
    support::LogCapture log;

    void SetUp() override {
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
        engine::SystemLanguage::SetOverride("");
        Localizator::Clear();
        log.Clear();
    }
    void TearDown() override {
        engine::SystemLanguage::SetOverride("");
        Localizator::Clear();
    }

    void LoadSmallTable() { Localizator::LoadFromText(kSmallTable, "locales.json"); }

    int LinesWith(const std::string& part) const { return static_cast<int>(log.Count(part)); }
};

/// With a world: labels whose texts the components under test fill.
struct LocalizedSceneFixture : LocalizationFixture {
    engine::World world;

    /// An object with a UI text and a world text, both "placeholder".
    engine::GameObject* TextObject(const std::string& name = "Label") {
        engine::GameObject* o = world.CreateObject(name);
        o->AddComponent<engine::UIText>()->text = "placeholder";
        o->AddComponent<engine::TextRenderer>()->text = "placeholder";
        return o;
    }
    LocalizedText* Label(const std::string& key, bool upperCase = false) {
        engine::GameObject* o = TextObject();
        world.BeginBuild();  // wake after the fields are set, as scene data would
        auto* t = o->AddComponent<LocalizedText>();
        t->key = key;
        t->upperCase = upperCase;
        world.EndBuild();
        return t;
    }
    static std::string Ui(engine::Component* c) {
        return c->gameObject().GetComponent<engine::UIText>()->text;
    }
    static std::string World3D(engine::Component* c) {
        return c->gameObject().GetComponent<engine::TextRenderer>()->text;
    }
};

}  // namespace game::testing_localization
