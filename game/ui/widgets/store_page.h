#pragma once

#include <string>

namespace game {

/// The game's page in the store, opened from the rate window and its stars.
class StorePage {
public:
    /// The store's public details address; the package identifier follows it.
    static constexpr const char* kDetailsAddress = "https://play.google.com/store/apps/details?id=";
    /// The game's package identifier.
    static constexpr const char* kPackageIdentifier = "com.quorvel.mergeline";

    /// The details address of `packageIdentifier`.
    static std::string Address(const std::string& packageIdentifier = kPackageIdentifier);
    /// Opens the page through the platform; false when it could not be opened.
    static bool Open(const std::string& packageIdentifier = kPackageIdentifier);
};

}  // namespace game
