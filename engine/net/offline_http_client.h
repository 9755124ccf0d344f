#pragma once

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"

namespace engine {

/// A client without a network: every request fails with "no network" from the next Drain,
/// as a phone in flight mode would answer.
class OfflineHttpClient : public HttpClient {
public:
    HttpRequestId Send(HttpRequest request, HttpCallback onDone) override;
    void Cancel(HttpRequestId id) override;
    std::size_t Drain() override;
    std::size_t Pending() const override;
    void Shutdown() override;

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<HttpRequestId, HttpCallback>> waiting_;
    HttpRequestId nextId_ = 1;
};

}  // namespace engine
