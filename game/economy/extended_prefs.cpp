/*
 * Forwards each overload to the preferences call for its type. Booleans have no type of their own
 * there and travel as integers, so a saved true also reads as 1 through the integer overload.
 */
#include "game/economy/extended_prefs.h"

#include "engine/prefs/preferences_store.h"

namespace game {

using engine::Prefs;

void ExtendedPrefs::Save(const std::string& key, std::int32_t value) {
    Prefs::SetInt(key, value);
}

void ExtendedPrefs::Save(const std::string& key, const std::string& value) {
    Prefs::SetString(key, value);
}

void ExtendedPrefs::Save(const std::string& key, const char* value) {
    // Building a std::string from a null pointer is undefined, so null is replaced first.
    Prefs::SetString(key, value ? value : "");
}

void ExtendedPrefs::Save(const std::string& key, float value) {
    Prefs::SetFloat(key, value);
}

void ExtendedPrefs::Save(const std::string& key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
}

std::int32_t ExtendedPrefs::Get(const std::string& key, std::int32_t defaultValue) {
    return Prefs::GetInt(key, defaultValue);
}

std::string ExtendedPrefs::Get(const std::string& key, const std::string& defaultValue) {
    return Prefs::GetString(key, defaultValue);
}

std::string ExtendedPrefs::Get(const std::string& key, const char* defaultValue) {
    // The default needs the same null guard, even when the key is present.
    return Prefs::GetString(key, defaultValue ? defaultValue : "");
}

float ExtendedPrefs::Get(const std::string& key, float defaultValue) {
    return Prefs::GetFloat(key, defaultValue);
}

bool ExtendedPrefs::Get(const std::string& key, bool defaultValue) {
    // The default is turned into 1 or 0 as well, so an absent key passes the comparison exactly
    // when the default is true.
    return Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

}  // namespace game
