/*
 * Runs the session check once, at construction, on a handler object placed in the world.
 * Afterwards the session-start answer comes from the handler while it lives, and the session
 * number from the preferences.
 */
#include "services/quorvel_analytics/session_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"

namespace quorvel::analytics {

SessionManager::SessionManager(engine::World* world) {
    if (!world) world = engine::World::CurrentOrNull();
    if (!world) {
        engine::Log::Warning("[IAnalytics] No scene for the Session Handler: no session counted");
        return;
    }
    engine::GameObject* object = world->CreateObject(SessionManagerHandler::kObjectName);
    SessionManagerHandler* handler = object->AddComponent<SessionManagerHandler>();
    handler->Launch();
    // Read after Launch, and copied so that the answer outlives the handler's object.
    counted_ = handler->ShouldSendSessionStart();
    handler_.Reset(handler);
}

std::int32_t SessionManager::GetSessionNumber() const {
    // Needs no handler, so the stored number is still given when no world was found.
    return engine::Prefs::GetInt(SessionManagerHandler::kSessionKey, 0);
}

bool SessionManager::ShouldSendSessionStart() const {
    if (SessionManagerHandler* h = handler_.Get()) return h->ShouldSendSessionStart();
    return counted_;
}

}  // namespace quorvel::analytics
