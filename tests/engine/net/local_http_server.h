#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace nettest {

/// What a route of LocalHttpServer saw.
struct LocalRequest {
    std::string method;
    std::string path;
    std::string body;
    std::map<std::string, std::string> headers;
};

/// How a route answers.
struct LocalReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    /// Waits this long before answering (cut short when the server stops).
    std::chrono::milliseconds delay{0};
    /// When set, the body is this many bytes of 'x', streamed rather than held.
    std::size_t streamedBytes = 0;
    /// Streamed without a length (chunked), so the client learns the size only by reading.
    bool chunked = false;
    /// When set, a 302 to this address.
    std::string redirectTo;
};

/// An HTTP server on 127.0.0.1 at a free port, on threads of its own, for the length of a test.
/// Routes answer GET and POST alike.
class LocalHttpServer {
public:
    /// Plain HTTP.
    LocalHttpServer();
    /// HTTPS with this certificate and key (PEM files).
    LocalHttpServer(const std::string& certFile, const std::string& keyFile);
    /// Stops at once: slow answers give up their wait.
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Route(const std::string& path, std::function<LocalReply(const LocalRequest&)> reply);
    /// A fixed answer.
    void Serve(const std::string& path, int status, std::string body,
               std::string contentType = "text/plain");
    /// Starts listening; routes are added before.
    void Start();

    /// "http://127.0.0.1:<port>" (or https) followed by `path`.
    std::string Url(const std::string& path) const;
    int Port() const { return port_; }
    /// Requests received so far, on every route.
    int Hits() const { return hits_.load(); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool tls_ = false;
    int port_ = 0;
    std::atomic<int> hits_{0};
};

/// A TCP server on 127.0.0.1 that answers every connection with fixed bytes, then closes:
/// what a client sees when something that is not HTTP listens at the address.
class RawTcpServer {
public:
    explicit RawTcpServer(std::string reply);
    ~RawTcpServer();
    RawTcpServer(const RawTcpServer&) = delete;
    RawTcpServer& operator=(const RawTcpServer&) = delete;

    std::string Url(const std::string& path) const;

private:
    void Serve();

    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

/// A self-signed certificate for 127.0.0.1 and its key, made with the openssl tool in `dir`;
/// false when the tool is missing or failed.
bool MakeSelfSignedCertificate(const std::string& dir, std::string& certFile, std::string& keyFile);

/// A port on 127.0.0.1 where nothing listens (it was free a moment ago).
int UnusedPort();

/// Bytes that are no HTTP answer and no text: deterministic noise with zero bytes inside.
std::string GarbageBytes(std::size_t count);

}  // namespace nettest
