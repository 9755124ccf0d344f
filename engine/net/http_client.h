#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/net/http_request.h"
#include "engine/net/http_response.h"

namespace engine {

/// Names a request for Cancel; 0 is never used.
using HttpRequestId = std::uint64_t;
using HttpCallback = std::function<void(const HttpResponse&)>;

/// The game's one way out to HTTP. Transfers run off the main loop (libcurl on a worker on the
/// desktop, the browser's fetch in a browser build); their results wait in a queue that the
/// main loop drains once per frame, so every callback runs on the main loop, never inside Send.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    /// Starts the request; `onDone` runs exactly once from a later Drain, unless the request
    /// is cancelled or the client shut down first. Safe from any thread.
    virtual HttpRequestId Send(HttpRequest request, HttpCallback onDone) = 0;
    /// The callback will not run; the transfer is dropped. Unknown or finished ids are
    /// ignored. Safe from any thread.
    virtual void Cancel(HttpRequestId id) = 0;
    /// Runs the callbacks of the requests finished so far, in the order they finished; returns
    /// how many ran. Main loop only.
    virtual std::size_t Drain() = 0;
    /// Requests started whose callback has not run yet (and has not been cancelled).
    virtual std::size_t Pending() const = 0;
    /// Abandons every request at once (no callback runs) and sends nothing more. Does not wait
    /// for a transfer in flight beyond a short moment.
    virtual void Shutdown() = 0;
};

}  // namespace engine
