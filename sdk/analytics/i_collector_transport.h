#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace sdk::analytics {

/// How one POST to the collector ended: an HTTP status, or 0 with the reason it never got one.
struct CollectorResponse {
    int status = 0;
    std::string error;

    bool Ok() const { return status >= 200 && status < 300; }
};

/// The HTTP seam the uploader posts through, so that tests put a fake in its place.
class ICollectorTransport {
public:
    virtual ~ICollectorTransport() = default;

    /// Starts a POST of `body` (JSON) to `url` and returns at once. `done` is called exactly
    /// once, from any thread, also when the request is given up after `timeout`.
    virtual void Post(const std::string& url, const std::string& body,
                      std::chrono::milliseconds timeout,
                      std::function<void(CollectorResponse)> done) = 0;
};

}  // namespace sdk::analytics
