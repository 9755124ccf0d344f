/*
 * Scans a small constant table for a key and returns the column that fits the device language,
 * which is read again on each call.
 */
#include "game/ui/localization/privacy_policy_localizator.h"

#include <set>

#include "engine/core/log.h"
#include "engine/platform/system_language.h"

namespace game {

namespace {

struct Row {
    const char* key;
    const char* ru;
    const char* en;
};

constexpr Row kTexts[] = {
    {"PrivacyPolicyTitle", "Политика\nконфиденциальности", "Privacy\npolicy"},
    {"Agree", "Принять", "Agree"},
    {"Waiver", "Отказ", "Waiver"},
    {"PersonalizedAds", "Персонализированная реклама", "Personalized ads"},
    {"Loading", "Загрузка...", "Loading..."},
};

}  // namespace

std::string PrivacyPolicyLocalizator::GetTextValue(const std::string& key) {
    activeLanguage = engine::SystemLanguage::Get() == "Russian" ? "ru" : "en";
    for (const Row& row : kTexts) {
        if (key == row.key) return activeLanguage == "ru" ? row.ru : row.en;
    }
    static std::set<std::string> logged;
    // `insert().second` is true just the first time a key goes in, so a text that asks repeatedly
    // for a missing key logs it once.
    if (logged.insert(key).second) {
        engine::Log::Info("PrivacyPolicyLocalizator: no text for \"" + key + "\"");
    }
    return "";
}

}  // namespace game
