/*
 * Decides at launch whether this start carries on the stored session or counts a new one, by the
 * local time last saved in the preferences. Launch connects the pause and quit handlers before it
 * checks, and checkDone_ keeps a pause from overwriting that time while the check has still to
 * read it.
 */
#include "services/quorvel_analytics/session_manager_handler.h"

#include "engine/platform/application_events.h"
#include "engine/platform/wall_clock.h"
#include "engine/prefs/preferences_store.h"
#include "services/quorvel_analytics/date_time_text.h"

namespace quorvel::analytics {

namespace {

std::int64_t LocalNowSeconds() {
    const std::int64_t utc = engine::WallClock::NowSeconds();
    return utc + DateTimeText::LocalOffsetSeconds(utc);
}

}  // namespace

std::int32_t SessionManagerHandler::SessionId() const {
    return engine::Prefs::GetInt(kSessionKey, 0);
}

void SessionManagerHandler::Launch() {
    Listen();
    if (engine::Prefs::HasKey(kSessionTimerKey)) {
        // A time that cannot be read counts as none: the start is a new session.
        if (auto stored = DateTimeText::Parse(engine::Prefs::GetString(kSessionTimerKey, ""))) {
            // The limit is 5 * 60 = 300 seconds: a gap of 300 continues the session, 301 starts a
            // new one. A negative gap, after the clock went back, continues it too.
            if (LocalNowSeconds() - *stored <= kSessionPeriodMinutes * 60) {
                SaveTime();
                checkDone_ = true;
                return;
            }
        }
    }
    engine::Prefs::SetInt(kSessionKey, SessionId() + 1);
    incremented_ = true;
    checkDone_ = true;
}

void SessionManagerHandler::Listen() {
    // The quit connection stands for both, so a repeated Launch does not connect the handlers
    // twice.
    if (onQuit_.Connected()) return;
    onPause_ = engine::ApplicationEvents::OnPause().Connect([this] {
        if (checkDone_) SaveTime();
    });
    onQuit_ = engine::ApplicationEvents::OnQuit().Connect([this] { SaveTime(); });
}

void SessionManagerHandler::SaveTime() {
    engine::Prefs::SetString(kSessionTimerKey, DateTimeText::Format(LocalNowSeconds()));
}

void SessionManagerHandler::OnDestroy() {
    onPause_.Disconnect();
    onQuit_.Disconnect();
}

}  // namespace quorvel::analytics
