#include "sdk/analytics/collector_uploader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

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
    LoadSpool();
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
            // An answer still on its way gets a moment; one that needs the frame loop would
            // not come at all.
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
    for (;;) {
        if (batch.empty()) {
            changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            // A short gather turns a burst of events into one post.
            if (queue_.size() < options_.batchSize) {
                changed_.wait_for(lock, options_.gatherTime,
                                  [&] { return stopping_ || queue_.size() >= options_.batchSize; });
                if (stopping_) break;
            }
            batch = TakeBatch();
            attempt = 0;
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
        if (!warned && !stopping_) {
            // Once per outage; the address is left out, as it may carry a key.
            engine::Log::Warning(
                "Analytics collector: " +
                (response.status ? "status " + std::to_string(response.status) : response.error) +
                "; retrying with back-off");
            warned = true;
        }
        if (stopping_) break;
        if (attempt >= options_.attempts) {
            stats_.dropped += batch.size();
            batch.clear();
            inFlight_ = 0;
            changed_.notify_all();
        }
        changed_.wait_for(lock, backoff, [&] { return stopping_; });
        backoff = std::min(backoff * 2, options_.longestRetry);
    }
    Spool(std::move(batch));
    changed_.notify_all();
}

std::vector<std::string> CollectorUploader::TakeBatch() {
    const std::size_t n = std::min(queue_.size(), std::max<std::size_t>(options_.batchSize, 1));
    std::vector<std::string> batch(std::make_move_iterator(queue_.begin()),
                                   std::make_move_iterator(queue_.begin() + static_cast<long>(n)));
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(n));
    inFlight_ = batch.size();
    return batch;
}

void CollectorUploader::Spool(std::vector<std::string> batch) {
    // Answers cannot be waited for at quit (the game's client delivers them on the frame loop,
    // which has ended): what is left waits in the spool file for the next run. A batch cut
    // short may arrive twice; the collector tells them apart by client id, name and count.
    std::vector<std::string> rest = std::move(batch);
    rest.insert(rest.end(), std::make_move_iterator(queue_.begin()),
                std::make_move_iterator(queue_.end()));
    queue_.clear();
    inFlight_ = 0;
    if (rest.empty() || options_.spoolFile.empty()) {
        stats_.dropped += rest.size();
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(options_.spoolFile).parent_path(),
                                        ec);
    std::ofstream out(options_.spoolFile, std::ios::binary | std::ios::trunc);
    for (const std::string& e : rest)
        out << e << '\n';
    if (!out) stats_.dropped += rest.size();
}

void CollectorUploader::LoadSpool() {
    if (options_.spoolFile.empty()) return;
    std::ifstream in(options_.spoolFile, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // A line cut by a crash is not an event.
        if (!nlohmann::json::accept(line)) continue;
        if (queue_.size() >= std::max<std::size_t>(options_.queueLimit, 1)) {
            queue_.pop_front();
            ++stats_.dropped;
        }
        queue_.push_back(std::move(line));
    }
    in.close();
    std::error_code ec;
    std::filesystem::remove(options_.spoolFile, ec);
}

}  // namespace sdk::analytics
