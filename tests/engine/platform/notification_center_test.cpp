// The desktop notifications against a real message bus: a private dbus-daemon and a small
// notification service of our own on it, standing where the desktop's would be.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/notification_center.h"

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include <dbus/dbus.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

// A bus of our own, for the test's run.
class PrivateBus {
public:
    // Starts the daemon and waits for the address it prints, so the bus is listening once this
    // returns. On failure the address stays empty, and the tests take that as a reason to skip.
    explicit PrivateBus(const std::string& socket) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // The daemon is told to print its address to descriptor 1, which is now the pipe.
            dup2(out[1], 1);
            close(out[0]);
            std::string address = "--address=unix:path=" + socket;
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1",
                   address.c_str(), static_cast<char*>(nullptr));
            // Reached only if exec failed. _exit leaves without running the exit handlers or
            // flushing the buffers copied from the test process. The pipe closes with the child,
            // and the parent reads end of file.
            _exit(127);
        }
        // The parent must give up its write end: while it is open, the read below would never see
        // end of file if the child died, and would hang.
        close(out[1]);
        char buffer[512];
        std::string line;
        // A read may bring only part of the line, so pieces are joined until the newline. End of
        // file or an error ends the wait too.
        while (line.find('\n') == std::string::npos) {
            ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            line.append(buffer, static_cast<std::size_t>(n));
        }
        close(out[0]);
        address_ = line.substr(0, line.find('\n'));
    }
    ~PrivateBus() {
        // The guard matters: pid_ is -1 if the pipe or fork failed, and kill with -1 signals every
        // process it may reach. waitpid then reaps the child, so no zombie stays behind.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = -1;
    std::string address_;
};

// Owns org.freedesktop.Notifications on the bus and answers Notify, writing down each one.
class FakeNotificationService {
public:
    explicit FakeNotificationService(const std::string& address) {
        DBusError error;
        dbus_error_init(&error);
        // A private connection, because libdbus does not let an application close a shared one, as
        // the destructor does.
        bus_ = dbus_connection_open_private(address.c_str(), &error);
        if (bus_ && dbus_bus_register(bus_, &error)) {
            // Without queueing, the name is either ours at once or the request fails, so owned_ is
            // a final answer.
            owned_ = dbus_bus_request_name(bus_, "org.freedesktop.Notifications",
                                           DBUS_NAME_FLAG_DO_NOT_QUEUE,
                                           &error) == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
        }
        dbus_error_free(&error);
        // Started last, when bus_ is set and the constructor has finished using it. From here
        // until the join only the thread uses the connection.
        if (owned_) thread_ = std::thread([this] { Serve(); });
    }
    ~FakeNotificationService() {
        // Stop, join, then close: Serve uses the connection until it returns.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (bus_) {
            dbus_connection_close(bus_);
            dbus_connection_unref(bus_);
        }
    }
    bool owned() const { return owned_; }
    // Returns a copy made under the lock, as the serving thread may be appending at the same time.
    std::vector<std::string> Heard() {
        std::lock_guard lock(mutex_);
        return heard_;
    }

private:
    void Serve() {
        dbus_uint32_t id = 0;
        // Waits at most 50 ms for traffic, so a stop request is noticed soon. A lost connection
        // returns false and ends the loop as well.
        while (!stop_ && dbus_connection_read_write(bus_, 50)) {
            while (DBusMessage* m = dbus_connection_pop_message(bus_)) {
                if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) {
                    const char* app = "";
                    dbus_uint32_t replaces = 0;
                    const char* icon = "";
                    const char* summary = "";
                    const char* body = "";
                    DBusError error;
                    dbus_error_init(&error);
                    // Reads only the first five arguments of Notify; the ones after them are left
                    // alone. The strings belong to the message, so they are copied into the
                    // journal line before the message is released.
                    if (dbus_message_get_args(m, &error, DBUS_TYPE_STRING, &app, DBUS_TYPE_UINT32,
                                              &replaces, DBUS_TYPE_STRING, &icon, DBUS_TYPE_STRING,
                                              &summary, DBUS_TYPE_STRING, &body,
                                              DBUS_TYPE_INVALID)) {
                        std::lock_guard lock(mutex_);
                        heard_.push_back(std::string(app) + "|" + summary + "|" + body);
                    }
                    dbus_error_free(&error);
                    // The reply is sent after the call is written down, so a caller that has its
                    // answer can rely on Heard listing it.
                    DBusMessage* reply = dbus_message_new_method_return(m);
                    // Raised before use, so ids start at 1; the notification protocol does not
                    // allow 0.
                    ++id;
                    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                    dbus_connection_send(bus_, reply, nullptr);
                    dbus_connection_flush(bus_);
                    dbus_message_unref(reply);
                }
                // A popped message is ours to release, whether or not it was a Notify call.
                dbus_message_unref(m);
            }
        }
    }

    DBusConnection* bus_ = nullptr;
    bool owned_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> heard_;
};

// The tests point DBUS_SESSION_BUS_ADDRESS at their own bus, so the old value is saved and put
// back around each one. The centre is reset on both sides because its state is static.
class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS")) saved_ = a;
        NotificationCenter::Reset();
    }
    void TearDown() override {
        NotificationCenter::Reset();
        // An unset variable and an empty one look the same here, and both end up unset.
        if (saved_.empty()) {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        } else {
            setenv("DBUS_SESSION_BUS_ADDRESS", saved_.c_str(), 1);
        }
    }
    std::string saved_;
};

TEST_F(NotificationCenterTest, AReminderReachesTheDesktopsNotificationService) {
    // Declared in this order so that destruction runs backwards: the service leaves the bus, the
    // daemon stops, and the directory with its socket goes last.
    support::TempDir dir("mergeline-bus");
    PrivateBus bus(dir.File("bus"));
    if (bus.address().empty()) GTEST_SKIP() << "dbus-daemon could not start here";
    FakeNotificationService service(bus.address());
    ASSERT_TRUE(service.owned());
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);

    NotificationCenter::Show("Mergeline", "Daily level", "Your daily level is waiting");
    NotificationCenter::Show("Mergeline", "Come back", "The chain misses you");
    // Must come before the checks, which expect both notifications to have arrived.
    NotificationCenter::Flush();
    EXPECT_EQ(NotificationCenter::Delivered(), 2);
    EXPECT_EQ(service.Heard(),
              (std::vector<std::string>{"Mergeline|Daily level|Your daily level is waiting",
                                        "Mergeline|Come back|The chain misses you"}));
}

TEST_F(NotificationCenterTest, WithoutAServiceItIsOneLineForTheRun) {
    support::TempDir dir("mergeline-bus");
    PrivateBus bus(dir.File("bus"));
    if (bus.address().empty()) GTEST_SKIP() << "dbus-daemon could not start here";
    support::LogCapture log;
    // Two ways to have no service: a live bus on which nobody owns the name, then a socket path
    // with no bus behind it. There is no Reset between them, so the four Show calls together may
    // log only one line.
    for (const std::string& address : {bus.address(), "unix:path=" + dir.File("no-bus")}) {
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        NotificationCenter::Show("Mergeline", "Daily level", "Your daily level is waiting");
        NotificationCenter::Show("Mergeline", "Come back", "The chain misses you");
        NotificationCenter::Flush();
    }
    EXPECT_EQ(NotificationCenter::Delivered(), 0);
    EXPECT_EQ(log.Count("Desktop notifications unavailable ("), 1u);
}

}  // namespace
}  // namespace engine
