#pragma once

#include <stdexcept>
#include <string>

namespace quorvel::analytics {

/// The analytics package's configuration error (a missing settings asset).
class QuorvelAnalyticsException : public std::runtime_error {
public:
    explicit QuorvelAnalyticsException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace quorvel::analytics
