#include "sdk/analytics/http_collector_transport.h"

#include "engine/net/http.h"

namespace sdk::analytics {

void HttpCollectorTransport::Post(const std::string& url, const std::string& body,
                                  std::chrono::milliseconds timeout,
                                  std::function<void(CollectorResponse)> done) {
    engine::HttpRequest request = engine::HttpRequest::Post(url, body, "application/json");
    request.timeout = timeout;
    request.maxBodyBytes = kMaxAnswerBytes;
    request.maxRedirects = 0;  // a batch is posted where it was told, nowhere else
    engine::Http::Client().Send(std::move(request), [done](const engine::HttpResponse& r) {
        // A 2xx whose answer could not be read in full still counts as not delivered.
        const bool ok = r.Ok();
        done({ok ? r.status : (r.status >= 200 && r.status < 300 ? 0 : r.status), r.error});
    });
}

}  // namespace sdk::analytics
