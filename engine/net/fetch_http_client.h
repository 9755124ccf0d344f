#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/net/http_client.h"

struct emscripten_fetch_t;  // the browser's transfer, kept opaque here

namespace engine {

/// HTTP over the browser's fetch (emscripten_fetch). The browser runs every transfer off the
/// page's script and answers on the main thread's event loop; answers wait in a queue until
/// the next Drain, as with the desktop client. Requests sent from another thread are started
/// by the next Drain, since fetch belongs to the main thread. Only http and https are spoken;
/// the browser follows redirects and checks TLS itself.
class FetchHttpClient : public HttpClient {
public:
    FetchHttpClient();
    /// Shutdown().
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    /// Returns 0 and drops the callback once the client is shut down.
    HttpRequestId Send(HttpRequest request, HttpCallback onDone) override;
    void Cancel(HttpRequestId id) override;
    std::size_t Drain() override;
    std::size_t Pending() const override;
    /// Drops every request; transfers in flight are closed, their answers never delivered.
    void Shutdown() override;

    struct Transfer;  // one request in flight, kept out of this header

private:
    void Start(HttpRequestId id);
    void Finished(HttpRequestId id, HttpResponse response);
    static void OnSuccess(emscripten_fetch_t* fetch);
    static void OnError(emscripten_fetch_t* fetch);

    mutable std::mutex mutex_;
    HttpRequestId nextId_ = 1;
    bool shutdown_ = false;
    std::vector<HttpRequestId> toStart_;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<HttpCallback, HttpResponse>> done_;
};

}  // namespace engine
