#pragma once

#include <cstdint>
#include <string>

namespace quorvel::analytics {

/// The installation's analytics id: a random 128-bit identifier written as 32 lowercase
/// hexadecimal digits (its usual text form without the hyphens).
class ClientIdText {
public:
    /// A fresh random id.
    static std::string Make();
    /// The id that `seed` always gives (runs that must repeat exactly: headless, tests).
    static std::string FromSeed(std::uint64_t seed);
    static bool IsValid(const std::string& id);
};

}  // namespace quorvel::analytics
