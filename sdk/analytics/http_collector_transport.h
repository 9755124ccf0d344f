#pragma once

#include <cstddef>

#include "sdk/analytics/i_collector_transport.h"

namespace sdk::analytics {

/// Posts batches through the game's HTTP client; its answer arrives with the next frame's
/// drain of the client, on the main loop.
class HttpCollectorTransport : public ICollectorTransport {
public:
    /// A collector answers with a short acknowledgement; anything longer is not read.
    static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

    void Post(const std::string& url, const std::string& body, std::chrono::milliseconds timeout,
              std::function<void(CollectorResponse)> done) override;
};

}  // namespace sdk::analytics
