/*
 * Provides the local peers that network tests talk to: an httplib server with scripted routes, and
 * a raw socket server that sends fixed bytes. Route wraps a reply function in a handler that
 * counts the hit, waits, then redirects, sends a body or streams one. Handlers run on httplib's
 * threads, so the hit count and the stop flag are atomic. Routes come first, then Start, then Url,
 * and both destructors raise a stop flag and join their thread before releasing what it uses.
 */
#include "tests/engine/net/local_http_server.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <vector>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {

struct LocalHttpServer::Impl {
    explicit Impl(std::unique_ptr<httplib::Server> s) : owned(std::move(s)), server(*owned) {}

    // Must stay declared before the reference below, which is bound to *owned during construction.
    // The object may be an SSLServer held through its base class.
    std::unique_ptr<httplib::Server> owned;
    httplib::Server& server;
    std::thread thread;
    // Changed under the mutex for the sake of Wait, but atomic because the streaming callbacks
    // read it without the lock.
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::condition_variable wake;

    // Sleeps `d` unless the server stops first; false when it stopped.
    bool Wait(std::chrono::milliseconds d) {
        std::unique_lock lock(mutex);
        // The predicate covers spurious wakeups and a stop that came before the wait. wait_for
        // returns the predicate's value, true when stopping, hence the negation.
        return !wake.wait_for(lock, d, [this] { return stopping.load(); });
    }
};

LocalHttpServer::LocalHttpServer()
    : impl_(std::make_unique<Impl>(std::make_unique<httplib::Server>())) {
    // One request per connection: a connection kept open would hold the stop for its timeout.
    impl_->server.set_keep_alive_max_count(1);
}

LocalHttpServer::~LocalHttpServer() {
    {
        // Setting the flag under the lock keeps a handler from testing it, missing the
        // notification and then sleeping out its full delay.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->server.stop();
    // The thread is not joinable when Start was never called.
    if (impl_->thread.joinable()) impl_->thread.join();
}

LocalHttpServer::LocalHttpServer(const std::string& certFile, const std::string& keyFile)
    : impl_(std::make_unique<Impl>(
          std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str()))),
      tls_(true) {
    impl_->server.set_keep_alive_max_count(1);
}

void LocalHttpServer::Route(const std::string& path,
                            std::function<LocalReply(const LocalRequest&)> reply) {
    Impl* impl = impl_.get();
    // The raw pointer stays valid for the handler's life, because the destructor joins the server
    // thread before impl_ is released.
    auto handler = [this, impl, reply](const httplib::Request& req, httplib::Response& res) {
        // Counted before the delay, so Hits includes requests that are still waiting for their
        // answer.
        ++hits_;
        LocalRequest seen{req.method, req.path, req.body, {}};
        for (const auto& [name, value] : req.headers)
            seen.headers[name] = value;
        LocalReply r = reply(seen);
        // The wait was cut short by the stop, so the handler returns quickly and lets the join
        // finish.
        if (r.delay.count() > 0 && !impl->Wait(r.delay)) {
            res.status = 503;
            return;
        }
        // A redirect takes precedence: status, body and streaming settings are then ignored.
        if (!r.redirectTo.empty()) {
            res.set_redirect(r.redirectTo);
            return;
        }
        res.status = r.status;
        if (r.streamedBytes == 0) {
            res.set_content(r.body, r.contentType.c_str());
            return;
        }
        // httplib calls the content provider after this handler has returned, so the block is
        // shared by ownership and the total is copied. 50 MiB goes out as 800 writes of the same
        // 64 KiB.
        auto chunk = std::make_shared<std::string>(64 * 1024, 'x');
        std::size_t total = r.streamedBytes;
        if (r.chunked) {
            res.set_chunked_content_provider(
                r.contentType.c_str(),
                [chunk, total, impl](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= total || impl->stopping) {
                        sink.done();
                        return true;
                    }
                    // The last piece is clipped: a total of 100000 goes out as 65536 and then
                    // 34464 bytes.
                    return sink.write(chunk->data(), std::min(chunk->size(), total - offset));
                });
        } else {
            res.set_content_provider(
                total, r.contentType.c_str(),
                [chunk, impl](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    (void)offset;
                    // The announced length can no longer be met, so false aborts the transfer; the
                    // chunked variant can end early with done() instead.
                    if (impl->stopping) return false;
                    return sink.write(chunk->data(), std::min(chunk->size(), length));
                });
        }
    };
    impl_->server.Get(path, handler);
    impl_->server.Post(path, handler);
}

void LocalHttpServer::Serve(const std::string& path, int status, std::string body,
                            std::string contentType) {
    Route(path, [status, body, contentType](const LocalRequest&) {
        LocalReply r;
        r.status = status;
        r.body = body;
        r.contentType = contentType;
        return r;
    });
}

void LocalHttpServer::Start() {
    // Binding happens here rather than on the thread, so the port is known and a failure is thrown
    // to the caller.
    port_ = impl_->server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("local server: no free port on 127.0.0.1");
    impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
    // Returns only once the server reports itself running, so the destructor's stop cannot come
    // before the loop has begun.
    while (!impl_->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

namespace {

// Port 0 lets the kernel choose a free one, which getsockname then reads back. The socket is bound
// but not yet listening, and the caller must close it.
int BoundListener(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("local server: no socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("local server: cannot bind 127.0.0.1");
    }
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

// The thread starts last, because Serve uses the listener and the reply from its first pass.
RawTcpServer::RawTcpServer(std::string reply) : reply_(std::move(reply)) {
    listener_ = BoundListener(port_);
    ::listen(listener_, 16);
    thread_ = std::thread([this] { Serve(); });
}

RawTcpServer::~RawTcpServer() {
    stopping_ = true;
    // Joined before the listener is closed, so Serve never polls a closed descriptor.
    thread_.join();
    ::close(listener_);
}

void RawTcpServer::Serve() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // The 20 ms limit lets the loop look at stopping_ again while no client connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        // Take in what the client sent, so that closing does not reset the connection first.
        char buffer[4096];
        pollfd in{client, POLLIN, 0};
        // Waits at most 200 ms, so a client that sends nothing cannot hold up the loop.
        if (::poll(&in, 1, 200) > 0) (void)::recv(client, buffer, sizeof(buffer), 0);
        (void)::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        ::shutdown(client, SHUT_WR);
        ::close(client);
    }
}

std::string RawTcpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool MakeSelfSignedCertificate(const std::string& dir, std::string& certFile,
                               std::string& keyFile) {
    certFile = dir + "/cert.pem";
    keyFile = dir + "/key.pem";
    // The paths stand in single quotes for the shell, so dir may contain spaces but no single
    // quote. The certificate carries the IP as an alternative name, which clients compare with the
    // host in the address.
    std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
        "-nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
        "-keyout '" +
        keyFile + "' -out '" + certFile + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Binds and closes at once. Nothing reserves the port afterwards, so use it soon.
int UnusedPort() {
    int port = 0;
    ::close(BoundListener(port));
    return port;
}

std::string GarbageBytes(std::size_t count) {
    std::string out(count, '\0');
    // The start value must not be zero, since xorshift would then yield only zeros. Being fixed,
    // it gives the same bytes in each run.
    std::uint32_t x = 2463534242u;
    for (std::size_t i = 0; i < count; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Indexes 0, 7, 14 and so on are zero, so the reply cannot begin with "HTTP/".
        out[i] = static_cast<char>(i % 7 == 0 ? 0 : x & 0xff);
    }
    return out;
}

}  // namespace nettest
