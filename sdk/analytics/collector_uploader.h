#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/analytics/i_collector_transport.h"

namespace sdk::analytics {

/// Limits of the delivery to a collector.
struct UploaderOptions {
    std::string url;                            // where batches are posted
    std::size_t queueLimit = 2000;              // events waiting; the oldest go when full
    std::size_t batchSize = 50;                 // events per POST at most
    std::chrono::milliseconds timeout{3000};    // per POST
    std::chrono::milliseconds firstRetry{500};  // back-off after the first failure, doubled
    std::chrono::milliseconds longestRetry{30000};
    int attempts = 6;                             // posts of one batch before it is dropped
    std::chrono::milliseconds shutdownLimit{50};  // a post in flight at quit: its last wait
    std::string spoolFile;  // what is left at quit waits here for the next run; empty: lost
    std::chrono::milliseconds gatherTime{200};  // a batch waits this long for company
};

/// What the uploader has done so far (any thread).
struct UploaderStats {
    std::uint64_t sent = 0;      // events the collector accepted
    std::uint64_t dropped = 0;   // events lost to a full queue or a batch given up
    std::uint64_t failures = 0;  // posts that failed
    std::uint64_t posts = 0;     // posts attempted
    std::size_t waiting = 0;     // events queued now, the batch in flight included
};

/// Sends events to the collector in batches from a thread of its own: nothing here ever waits
/// on the caller's thread. A batch is a JSON object {"events": [...]} of the queued items.
class CollectorUploader {
public:
    CollectorUploader(UploaderOptions options, std::shared_ptr<ICollectorTransport> transport);
    /// Keeps what is not delivered in the spool file for the next run; a post in flight gets
    /// a short moment to be answered.
    ~CollectorUploader();
    CollectorUploader(const CollectorUploader&) = delete;
    CollectorUploader& operator=(const CollectorUploader&) = delete;

    /// Queues one event, already JSON text; drops the oldest waiting one when full. Any thread.
    void Enqueue(std::string eventJson);
    UploaderStats Stats() const;
    /// Waits until nothing is queued or `limit` has passed (tests, tools); true when empty.
    bool WaitIdle(std::chrono::milliseconds limit) const;

private:
    void Run();
    /// Posts `batch`, waiting at most the timeout (and the stop); the response.
    CollectorResponse PostAndWait(const std::vector<std::string>& batch);
    /// The next batch from the front of the queue, as the one in flight. Under the lock.
    std::vector<std::string> TakeBatch();
    /// At quit: `batch` and the queue go to the spool file. Under the lock.
    void Spool(std::vector<std::string> batch);
    /// What an earlier run left, queued first; the file is removed.
    void LoadSpool();

    const UploaderOptions options_;
    std::shared_ptr<ICollectorTransport> transport_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<std::string> queue_;
    std::size_t inFlight_ = 0;
    bool stopping_ = false;
    std::atomic<bool> stopFlag_{false};  // stopping_, read without the lock by a waiting post
    UploaderStats stats_;
    std::thread thread_;
};

}  // namespace sdk::analytics
