/*
 * Delivers desktop notifications over D-Bus without making the caller wait for the bus. Show
 * queues a message; a single worker thread, started by the first Push, takes messages in order and
 * sends them with Notify, opening a private bus connection for each. mutex_ guards the queue and
 * the stop and busy flags, while the delivered count and the unavailable flag are atomics, as they
 * are touched outside the lock. The first failure is logged and later ones stay silent until
 * Reset; a failed message isn't retried.
 */
#include "engine/platform/notification_center.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/log.h"

#include <dbus/dbus.h>

namespace engine {
namespace {

// Longest wait for one answer; it holds up the worker and whoever waits in Flush, not Show.
constexpr int kReplyTimeoutMs = 3000;
constexpr std::int32_t kExpireDefault = -1;  // the server's own display time

struct Pending {
    std::string appName;
    std::string title;
    std::string text;
};

// One D-Bus call, off the main loop. Returns the reason on failure.
bool Notify(const Pending& n, std::string& why) {
    DBusError error;
    dbus_error_init(&error);
    // The address is read at each call (libdbus would keep the first one it saw for the run).
    DBusConnection* bus = nullptr;
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An unset or empty variable leaves the choice of address to libdbus.
    if (address && *address) {
        bus = dbus_connection_open_private(address, &error);
        if (bus && !dbus_bus_register(bus, &error)) {
            // A private connection has to be closed before its last reference is dropped; error
            // keeps the reason for the failure branch below.
            dbus_connection_close(bus);
            dbus_connection_unref(bus);
            bus = nullptr;
        }
    } else {
        bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    }
    if (!bus) {
        why = error.message ? error.message : "no session bus";
        dbus_error_free(&error);
        return false;
    }
    // Otherwise libdbus would end the whole process when the bus goes away.
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    DBusMessage* call = dbus_message_new_method_call("org.freedesktop.Notifications",
                                                     "/org/freedesktop/Notifications",
                                                     "org.freedesktop.Notifications", "Notify");
    bool ok = false;
    if (call) {
        const char* app = n.appName.c_str();
        dbus_uint32_t replaces = 0;
        const char* icon = "";
        const char* summary = n.title.c_str();
        const char* body = n.text.c_str();
        dbus_int32_t expire = kExpireDefault;
        DBusMessageIter args, actions, hints;
        dbus_message_iter_init_append(call, &args);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
        // The call's signature demands both arrays, so empty ones are sent.
        dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions);
        dbus_message_iter_close_container(&args, &actions);
        dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
        dbus_message_iter_close_container(&args, &hints);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
        DBusMessage* reply =
            dbus_connection_send_with_reply_and_block(bus, call, kReplyTimeoutMs, &error);
        // An error reply or a timeout also comes back as null, with the reason in error.
        if (reply) {
            ok = true;
            dbus_message_unref(reply);
        } else {
            why = error.message ? error.message : "no answer";
        }
        dbus_message_unref(call);
    } else {
        why = "out of memory";
    }
    dbus_error_free(&error);
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return ok;
}

class Worker {
public:
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            // Run leaves its loop only when the queue is empty, so messages still queued are tried
            // before the join below returns.
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    void Push(Pending n) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(n));
        // Started under the lock, so two callers can't both start it; the new thread waits on the
        // mutex until Push lets go.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        wake_.notify_all();
    }
    void Flush() {
        std::unique_lock lock(mutex_);
        // busy_ matters because the last message leaves the queue before it is sent: the queue is
        // then empty with work still going on.
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }
    void Reset() {
        // Waits first, or a message in flight could count towards the new total.
        Flush();
        unavailable_ = false;
        delivered_ = 0;
    }
    int Delivered() const { return delivered_.load(); }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;
            Pending n = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            // Sending may take seconds, so Push must be able to get the lock meanwhile.
            lock.unlock();
            std::string why;
            if (Notify(n, why)) {
                // Counted before busy_ clears, so Delivered called after Flush includes this
                // message.
                ++delivered_;
            } else if (!unavailable_.exchange(true)) {
                Log::Info("Desktop notifications unavailable (" + why +
                          "): reminders are only logged");
            }
            lock.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Pending> queue_;
    std::thread thread_;
    bool stop_ = false;
    bool busy_ = false;
    std::atomic<bool> unavailable_{false};
    std::atomic<int> delivered_{0};
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

}  // namespace

void NotificationCenter::Show(const std::string& appName, const std::string& title,
                              const std::string& text) {
    TheWorker().Push({appName, title, text});
}

void NotificationCenter::Flush() {
    TheWorker().Flush();
}

int NotificationCenter::Delivered() {
    return TheWorker().Delivered();
}

void NotificationCenter::Reset() {
    TheWorker().Reset();
}

}  // namespace engine
