#pragma once

#include <cstdint>

namespace quorvel::analytics {

/// The session counter behind the analytics base parameters.
class ISessionManager {
public:
    virtual ~ISessionManager() = default;

    /// The stored session number; 0 until the first session is counted.
    virtual std::int32_t GetSessionNumber() const = 0;
    /// True when this process counted a new session.
    virtual bool ShouldSendSessionStart() const = 0;
};

}  // namespace quorvel::analytics
