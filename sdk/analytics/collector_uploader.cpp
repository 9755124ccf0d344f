#include "sdk/analytics/collector_uploader.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"

namespace sdk::analytics {

namespace {

using Clock = std::chrono::steady_clock;

std::string BatchBody(const std::vector<std::string>& batch) {
    std::string body = "{\"events\":[";
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (i) body += ',';
        body += batch[i];
    }
    return body + "]}";
}

// Where a late answer lands: shared with the transport's callback, which may outlive the wait.
struct PendingAnswer {
    std::mutex mutex;
    std::condition_variable arrived;
    bool done = false;
    CollectorResponse response;
};

}  // namespace

CollectorUploader::CollectorUploader(UploaderOptions options,
                                     std::shared_ptr<ICollectorTransport> transport)
    : options_(std::move(options)), transport_(std::move(transport)) {
    thread_ = std::thread([this] { Run(); });
}

CollectorUploader::~CollectorUploader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopFlag_ = true;
    changed_.notify_all();
    thread_.join();
}

void CollectorUploader::Enqueue(std::string eventJson) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        if (queue_.size() >= std::max<std::size_t>(options_.queueLimit, 1)) {
            queue_.pop_front();
            ++stats_.dropped;
        }
        queue_.push_back(std::move(eventJson));
    }
    changed_.notify_all();
}

UploaderStats CollectorUploader::Stats() const {
    std::lock_guard lock(mutex_);
    UploaderStats s = stats_;
    s.waiting = queue_.size() + inFlight_;
    return s;
}

bool CollectorUploader::WaitIdle(std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return queue_.empty() && inFlight_ == 0; });
}

CollectorResponse CollectorUploader::PostAndWait(const std::vector<std::string>& batch) {
    auto answer = std::make_shared<PendingAnswer>();
    transport_->Post(options_.url, BatchBody(batch), options_.timeout,
                     [answer](CollectorResponse r) {
                         std::lock_guard lock(answer->mutex);
                         if (answer->done) return;
                         answer->response = std::move(r);
                         answer->done = true;
                         answer->arrived.notify_all();
                     });
    // A transport that forgets its own time limit must not hold the queue for ever, and a
    // quit must not wait for a hanging collector.
    auto deadline = Clock::now() + options_.timeout + std::chrono::milliseconds(250);
    bool quitSeen = false;
    std::unique_lock lock(answer->mutex);
    while (!answer->done) {
        if (!quitSeen && stopFlag_.load()) {
            quitSeen = true;
            deadline = std::min(deadline, Clock::now() + options_.shutdownLimit);
        }
        if (Clock::now() >= deadline) {
            answer->done = true;
            return {0, "no answer in time"};
        }
        answer->arrived.wait_for(lock, std::chrono::milliseconds(20));
    }
    return answer->response;
}

void CollectorUploader::Run() {
    std::chrono::milliseconds backoff = options_.firstRetry;
    std::vector<std::string> batch;
    int attempt = 0;
    bool warned = false;
    std::unique_lock lock(mutex_);
    std::optional<Clock::time_point> stopDeadline;
    for (;;) {
        if (batch.empty()) {
            changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping with nothing left
            // A short gather turns a burst of events into one post.
            if (!stopping_ && queue_.size() < options_.batchSize) {
                changed_.wait_for(lock, options_.gatherTime,
                                  [&] { return stopping_ || queue_.size() >= options_.batchSize; });
            }
            const std::size_t n =
                std::min(queue_.size(), std::max<std::size_t>(options_.batchSize, 1));
            batch.assign(std::make_move_iterator(queue_.begin()),
                         std::make_move_iterator(queue_.begin() + static_cast<long>(n)));
            queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(n));
            inFlight_ = batch.size();
            attempt = 0;
        }
        if (stopping_ && !stopDeadline) stopDeadline = Clock::now() + options_.shutdownLimit;
        if (stopDeadline && Clock::now() >= *stopDeadline) {
            stats_.dropped += batch.size() + queue_.size();
            return;
        }

        ++stats_.posts;
        ++attempt;
        lock.unlock();
        CollectorResponse response = PostAndWait(batch);
        lock.lock();
        if (response.Ok()) {
            stats_.sent += batch.size();
            batch.clear();
            inFlight_ = 0;
            backoff = options_.firstRetry;
            warned = false;
            changed_.notify_all();
            continue;
        }
        ++stats_.failures;
        if (!warned) {
            // Once per outage; the address is left out, as it may carry a key.
            engine::Log::Warning(
                "Analytics collector: " +
                (response.status ? "status " + std::to_string(response.status) : response.error) +
                "; retrying with back-off");
            warned = true;
        }
        if (attempt >= options_.attempts || stopping_) {
            if (!stopping_) {
                stats_.dropped += batch.size();
                batch.clear();
                inFlight_ = 0;
                changed_.notify_all();
            }
            if (stopping_) {
                stats_.dropped += batch.size() + queue_.size();
                return;
            }
        }
        changed_.wait_for(lock, backoff, [&] { return stopping_; });
        backoff = std::min(backoff * 2, options_.longestRetry);
    }
}

}  // namespace sdk::analytics
