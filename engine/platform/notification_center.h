#pragma once

#include <functional>
#include <string>

namespace engine {

/// The desktop's notification service: org.freedesktop.Notifications on the session D-Bus
/// (what libnotify and notify-send talk to). Shows a notification now; the game keeps its own
/// schedule and asks for each reminder when it is due.
///
/// Calls go to a worker thread: a frame never waits for the bus. Where no session bus or no
/// notification service answers, one line says so, once per run, and the reminders are only
/// logged; that is never an error.
class NotificationCenter {
public:
    /// Queues one notification: `title` as the summary, `text` as the body, under `appName`.
    static void Show(const std::string& appName, const std::string& title, const std::string& text);
    /// Waits until every queued notification has been handed over (tests, quitting).
    static void Flush();
    /// Notifications delivered by the service so far in this run.
    static int Delivered();
    /// Back to a service not yet tried (tests change the bus address between cases).
    static void Reset();
};

}  // namespace engine
