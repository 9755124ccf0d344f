#pragma once

#include <string>

namespace engine {

/// What became of one request, delivered on the main loop.
struct HttpResponse {
    /// The server's status code; 0 when no answer arrived (no server, time limit, bad address).
    int status = 0;
    /// What was read of the answer (empty after most failures).
    std::string body;
    /// Empty only when a 2xx answer arrived in full; otherwise why not, for the log
    /// ("HTTP status 500", "no answer within 3000 ms", "the answer is larger than 1048576 bytes").
    std::string error;

    bool Ok() const { return error.empty(); }
};

}  // namespace engine
