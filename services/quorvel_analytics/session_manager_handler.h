#pragma once

#include <cstdint>

#include "engine/core/connection.h"
#include "services/quorvel_analytics/analytics_singleton.h"

namespace quorvel::analytics {

/// Counts sessions: a process start is a new session unless the game was paused or quit less
/// than five minutes before. Saves the local time at every pause (once the check has run) and
/// at quit. A single, persistent scene object ("Session Handler").
class SessionManagerHandler : public Singleton<SessionManagerHandler> {
public:
    static constexpr const char* kObjectName = "Session Handler";
    static constexpr std::int64_t kSessionPeriodMinutes = 5;
    static constexpr const char* kSessionKey = "Updated.Session";
    static constexpr const char* kSessionTimerKey = "Updated.Session_Timer";

    /// The stored session number.
    std::int32_t SessionId() const;
    /// Runs the session check (again).
    void Launch();
    /// A session was counted in this process.
    bool ShouldSendSessionStart() const { return incremented_; }

    void OnDestroy() override;

    /// The check has run in this process (class-wide).
    static bool CheckDone() { return checkDone_; }

private:
    void SaveTime();
    void Listen();

    inline static bool checkDone_ = false;
    bool incremented_ = false;
    engine::Connection onPause_;
    engine::Connection onQuit_;
};

}  // namespace quorvel::analytics
