#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Which language code of the texts a device language gets. Device languages are the names
/// `engine::SystemLanguage` reports ("Russian", "Chinese", ...); every other one reads English.
class SystemLanguageTable {
public:
    /// The code for a device language: "Chinese" -> "cn", "Russian" -> "ru", other -> "en".
    static std::string CodeFor(std::string_view systemLanguage);
    /// The code for the device this runs on.
    static std::string CurrentCode();
    /// Every code the table can give, "en" last: the languages the game is shown in.
    static const std::vector<std::string>& Codes();
    static bool IsSupported(std::string_view code);
};

}  // namespace game
