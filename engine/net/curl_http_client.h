#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/http_client.h"

namespace engine {

/// HTTP over libcurl: one worker thread drives every transfer through one multi handle, so
/// the main loop only queues requests and drains results. Only http and https are spoken, on
/// redirects too; TLS peers and host names are always verified.
class CurlHttpClient : public HttpClient {
public:
    /// Tunables; the defaults suit the game.
    struct Options {
        /// Transfers at once; more wait their turn (their time limit runs while they wait).
        long maxConnections = 8;
        std::string userAgent = "Mergeline";
        /// Certificates trusted instead of the system's (a PEM file: a private server's);
        /// empty: the system's. Peers are verified either way.
        std::string caFile;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    /// Shutdown().
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    /// Returns 0 and drops the callback once the client is shut down.
    HttpRequestId Send(HttpRequest request, HttpCallback onDone) override;
    void Cancel(HttpRequestId id) override;
    std::size_t Drain() override;
    std::size_t Pending() const override;
    /// Stops the worker: a transfer in flight is dropped where it stands (a name lookup in
    /// progress is left to finish on its own), so a quit never waits for the network.
    void Shutdown() override;

private:
    struct Worker;  // the libcurl side, kept out of this header
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
