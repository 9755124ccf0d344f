// The browser build's NotificationCenter: a page has no session bus, and the game shows its
// reminders only while it runs, so a reminder goes to the log alone, as on a desktop without a
// notification service.
#include "engine/platform/notification_center.h"

#ifdef __EMSCRIPTEN__

#include <atomic>

#include "engine/core/log.h"

namespace engine {

namespace {

std::atomic<bool> told{false};

}  // namespace

void NotificationCenter::Show(const std::string& appName, const std::string& title,
                              const std::string& text) {
    if (!told.exchange(true)) {
        Log::Info("Desktop notifications unavailable (a browser page): reminders are only logged");
    }
    Log::Info("Reminder (" + appName + "): " + title + " - " + text);
}

void NotificationCenter::Flush() {}

int NotificationCenter::Delivered() {
    return 0;
}

void NotificationCenter::Reset() {
    told = false;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
