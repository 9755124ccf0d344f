#pragma once

#include <string>

namespace game {

/// The privacy dialog's own few texts, built in (Russian and English) so that the dialog works
/// before the main table is loaded and whatever that table holds.
class PrivacyPolicyLocalizator {
public:
    /// "ru" or "en": set from the device on every lookup.
    static inline std::string activeLanguage = "en";

    /// The built-in text of `key` in Russian on a Russian device, else in English. An unknown
    /// key is logged (once) and reads as "".
    static std::string GetTextValue(const std::string& key);
};

}  // namespace game
