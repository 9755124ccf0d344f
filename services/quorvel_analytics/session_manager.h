#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "services/quorvel_analytics/i_session_manager.h"
#include "services/quorvel_analytics/session_manager_handler.h"

namespace engine {
class World;
}

namespace quorvel::analytics {

/// The session counter behind "session_number": made once per process, it puts its handler
/// in the world and runs the session check there.
class SessionManager : public ISessionManager {
public:
    /// In `world`, or the current one.
    explicit SessionManager(engine::World* world = nullptr);

    std::int32_t GetSessionNumber() const override;
    bool ShouldSendSessionStart() const override;

    SessionManagerHandler* Handler() const { return handler_.Get(); }

private:
    engine::WeakRef<SessionManagerHandler> handler_;
    bool counted_ = false;  // kept should the handler's object go
};

}  // namespace quorvel::analytics
