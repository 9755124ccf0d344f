#pragma once

#include <stdexcept>
#include <string>

namespace quorvel::remote {

/// The remote configuration package is not set up (its settings asset is missing).
class QuorvelRemoteException : public std::runtime_error {
public:
    explicit QuorvelRemoteException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace quorvel::remote
