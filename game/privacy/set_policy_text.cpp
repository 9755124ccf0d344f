/*
 * Finds and shows the local policy text. PrivacyConfig::Load checks the path pattern from the
 * privacy asset, and ReadPolicy fills in the language and reads the file, falling back to English.
 * OnEnable joins the two with the dialog's language and writes the result into the text component.
 * A bad config throws, whereas a missing or unreadable policy file is only logged and leaves the
 * text empty.
 */
#include "game/privacy/set_policy_text.h"

#include <exception>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "engine/ui/ui_text.h"
#include "game/ui/localization/privacy_policy_localizator.h"

namespace game {

namespace {

// Replaces each occurrence of the token: "privacy/policy.{lang}.txt" with "ru" gives
// "privacy/policy.ru.txt".
std::string WithLanguage(std::string path, const std::string& language) {
    const std::string token = "{lang}";
    for (auto at = path.find(token); at != std::string::npos; at = path.find(token, at)) {
        path.replace(at, token.size(), language);
        // Continues after the inserted text, so the replacement itself is never searched.
        at += language.size();
    }
    return path;
}

}  // namespace

PrivacyConfig PrivacyConfig::Load(const std::string& file) {
    nlohmann::json root = engine::Assets::ReadJson(file);
    PrivacyConfig c;
    const auto general = root.find("General");
    // On a root that is not an object find gives end(), and the checks run left to right, so
    // general is dereferenced only when it exists.
    if (!root.is_object() || general == root.end() || !general->is_object()) {
        throw engine::AssetError(file + ": General: expected an object");
    }
    const auto path = general->find("localePath");
    if (path == general->end() || !path->is_string() || path->get<std::string>().empty()) {
        throw engine::AssetError(file + ": General.localePath: expected a non-empty text");
    }
    c.localePath = path->get<std::string>();
    // The path is an asset path: it may not climb out of the asset folders.
    if (c.localePath.front() == '/' || c.localePath.find("..") != std::string::npos) {
        throw engine::AssetError(file + ": General.localePath: '" + c.localePath +
                                 "' is not a path inside the assets");
    }
    return c;
}

std::string SetPolicyText::ReadPolicy(const PrivacyConfig& config, const std::string& language) {
    for (const std::string& lang : {language, std::string("en")}) {
        std::string path = WithLanguage(config.localePath, lang);
        // A language without a file is passed over silently; a file that exists but fails to read
        // is logged before the next language is tried.
        if (!engine::Assets::Exists(path)) continue;
        try {
            return engine::Assets::ReadText(path);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Privacy: ") + e.what());
        }
    }
    engine::Log::Error("Privacy: no policy text at '" + config.localePath + "'");
    return {};
}

void SetPolicyText::OnEnable() {
    auto* text = PolicyComponent.Get();
    if (!text) return;
    // The dialog's language follows the device, as its labels do.
    PrivacyPolicyLocalizator::GetTextValue("Agree");
    text->text = ReadPolicy(config, PrivacyPolicyLocalizator::activeLanguage);
}

}  // namespace game
