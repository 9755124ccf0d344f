// Delivery of the providers' calls: the files rotate at 1 MiB, and the collector queue drops
// its oldest events when full and retries a failed batch with back-off.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sdk/analytics/collector_uploader.h"
#include "sdk/analytics/json_lines_file.h"
#include "sdk/analytics/provider_outbox.h"
#include "tests/support/temp_dir.h"

namespace sdk::analytics {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A collector stand-in: answers each post with the next status of its script (then 200), or
/// never, from a thread of its own as a real client would.
class FakeTransport : public ICollectorTransport {
public:
    std::vector<int> statuses;  // 0: never answers
    // Guards the script and the records, since a post and the test's polling may run on different
    // threads.
    std::mutex mutex;
    std::vector<std::vector<std::string>> bodies;  // the events of each post
    std::vector<Clock::time_point> times;

    // The mutex is held only while the post is recorded and its status chosen; the answer is given
    // after its release, so the callback may lead to another post without a deadlock.
    void Post(const std::string&, const std::string& body, std::chrono::milliseconds,
              std::function<void(CollectorResponse)> done) override {
        int status = 200;
        {
            std::lock_guard lock(mutex);
            std::vector<std::string> events;
            const nlohmann::json parsed = nlohmann::json::parse(body);
            for (const auto& e : parsed["events"])
                events.push_back(e["n"]);
            bodies.push_back(events);
            times.push_back(Clock::now());
            // This post is already in the list, so its index is the size less one: with {500, 503,
            // 0, 200} the third post sees size 3 and takes statuses[2], which is 0.
            if (bodies.size() <= statuses.size()) status = statuses[bodies.size() - 1];
        }
        if (status == 0) return;  // hangs: the uploader's own limit ends the wait
        // The thread holds copies of the callback and the status and touches nothing of the
        // transport, so it may outlive it.
        std::thread([done, status] { done({status, ""}); }).detach();
    }
    std::size_t Posts() {
        std::lock_guard lock(mutex);
        return bodies.size();
    }
};

// The number is written as a string because the fake collector gathers each "n" as text.
std::string Event(int n) {
    return nlohmann::json{{"n", std::to_string(n)}}.dump();
}

// Short limits keep the tests quick, but the pause checks below depend on these exact values, so
// change them together.
UploaderOptions Quick() {
    UploaderOptions o;
    o.url = "http://collector.invalid/events";
    o.timeout = 100ms;
    o.firstRetry = 30ms;
    o.longestRetry = 120ms;
    o.gatherTime = 5ms;
    o.shutdownLimit = 200ms;
    return o;
}

TEST(JsonLinesFileTest, AFileMovesAsideBeforeALineWouldTakeItPastOneMebibyte) {
    support::TempDir dir("mergeline-jsonl");
    JsonLinesFile file((dir.Path() / "analytics" / "flurry.jsonl").string());
    const std::string line(1023, 'x');  // 1 KiB with its line break
    for (int i = 0; i < 1024; ++i)
        ASSERT_TRUE(file.Append(line));
    // The size on disk is only compared after a flush, as lines may still be buffered.
    file.Flush();
    EXPECT_EQ(fs::file_size(file.Path()), 1u << 20) << "exactly full";
    EXPECT_FALSE(fs::exists(file.RotatedPath()));

    // Ten characters and the line break make 11 bytes, which no longer fit into the full file, so
    // it moves aside and this line starts a new one.
    ASSERT_TRUE(file.Append("{\"next\":1}"));
    file.Flush();
    EXPECT_EQ(fs::file_size(file.RotatedPath()), 1u << 20);
    EXPECT_EQ(fs::file_size(file.Path()), 11u);

    // A second rotation replaces the older file; a new writer goes on where the file stands.
    JsonLinesFile later(file.Path());
    // The new writer has to count the 11 bytes already there. After 1023 lines the file holds
    // 1,047,563 bytes; the last line would make it 1,048,587, past the limit of 1,048,576, so it
    // rotates. A count begun at zero would miss this.
    for (int i = 0; i < 1024; ++i)
        ASSERT_TRUE(later.Append(line));
    later.Flush();
    EXPECT_LE(fs::file_size(later.Path()), 1u << 20);
    EXPECT_LE(fs::file_size(later.RotatedPath()), 1u << 20);
}

TEST(CollectorUploaderTest, AFullQueueDropsItsOldestEvents) {
    auto transport = std::make_shared<FakeTransport>();
    transport->statuses = {0};  // the first post hangs, holding the queue
    UploaderOptions o = Quick();
    o.queueLimit = 3;
    o.batchSize = 1;
    {
        CollectorUploader uploader(o, transport);
        uploader.Enqueue(Event(0));
        // Event 0 must be in flight before the others come, or it would take a place in the queue
        // and could be dropped itself.
        while (transport->Posts() == 0)
            std::this_thread::sleep_for(1ms);
        for (int i = 1; i <= 6; ++i)
            uploader.Enqueue(Event(i));
        // Events 1 to 3 fill the queue; then 4 pushes out 1, 5 pushes out 2 and 6 pushes out 3.
        EXPECT_EQ(uploader.Stats().dropped, 3u);
        ASSERT_TRUE(uploader.WaitIdle(5s));
    }
    std::vector<std::string> delivered;
    // Begins at the second post, because the first is the one that hung; event 0 is then counted
    // only by its retry.
    for (std::size_t i = 1; i < transport->bodies.size(); ++i)
        for (const auto& e : transport->bodies[i])
            delivered.push_back(e);
    EXPECT_EQ(delivered, (std::vector<std::string>{"0", "4", "5", "6"}))
        << "the hung batch again, then the three newest";
}

TEST(CollectorUploaderTest, AFailedBatchIsRetriedWithGrowingPauses) {
    auto transport = std::make_shared<FakeTransport>();
    transport->statuses = {500, 503, 0, 200};
    CollectorUploader uploader(Quick(), transport);
    // Both events are expected in one batch, so the second must be queued before the first is
    // posted.
    uploader.Enqueue(Event(1));
    uploader.Enqueue(Event(2));
    ASSERT_TRUE(uploader.WaitIdle(5s));
    // This has to be an ASSERT, since the checks below index four times.
    ASSERT_EQ(transport->Posts(), 4u);
    for (const auto& body : transport->bodies) {
        EXPECT_EQ(body, (std::vector<std::string>{"1", "2"})) << "the same batch each time";
    }
    // Pauses of at least 30, 60 and 120 ms (plus the hung post's 100 ms limit).
    const auto& t = transport->times;
    EXPECT_GE(t[1] - t[0], 30ms);
    EXPECT_GE(t[2] - t[1], 60ms);
    // Times are taken as a post begins, so this gap holds the hung post's 100 ms limit and the 120
    // ms pause after it.
    EXPECT_GE(t[3] - t[2], 220ms);
    const UploaderStats s = uploader.Stats();
    // Sent and dropped count events, while failures counts posts: one batch of two events failed
    // three times.
    EXPECT_EQ(s.sent, 2u);
    EXPECT_EQ(s.failures, 3u);
    EXPECT_EQ(s.dropped, 0u);
}

TEST(CollectorUploaderTest, ABatchIsGivenUpAfterItsAttemptsAndAHungCollectorDoesNotHoldTheQuit) {
    auto transport = std::make_shared<FakeTransport>();
    // Two errors use up both attempts allowed below, so the batch with event 1 is given up and
    // counted as dropped.
    transport->statuses = {500, 500};
    UploaderOptions o = Quick();
    o.attempts = 2;
    {
        CollectorUploader uploader(o, transport);
        uploader.Enqueue(Event(1));
        ASSERT_TRUE(uploader.WaitIdle(5s));
        EXPECT_EQ(uploader.Stats().dropped, 1u);
        {
            std::lock_guard lock(transport->mutex);
            // The script is indexed by all posts so far, so the third post, the first for event 2,
            // reads statuses[2] from the new list.
            transport->statuses.assign(20, 0);  // from now on it never answers
        }
        uploader.Enqueue(Event(2));
        // Waits for the third post to be out, so that the destructor really meets a call without
        // an answer.
        while (transport->Posts() < 3)
            std::this_thread::sleep_for(1ms);
    }  // returns although the post in flight never ends
    // Getting here is the result: a destructor that waited for the answer would never return.
    SUCCEED();
}

TEST(CollectorUploaderTest, WhatIsLeftAtQuitWaitsInTheSpoolForTheNextRun) {
    support::TempDir dir("mergeline-spool");
    auto transport = std::make_shared<FakeTransport>();
    transport->statuses = {0};  // the first post never answers
    UploaderOptions o = Quick();
    o.batchSize = 2;
    o.spoolFile = (dir.Path() / "queue.jsonl").string();
    {
        CollectorUploader uploader(o, transport);
        uploader.Enqueue(Event(0));
        uploader.Enqueue(Event(1));
        // Event 2 is added only once the first batch is out, so the quit finds one batch in flight
        // and one event still queued.
        while (transport->Posts() == 0)
            std::this_thread::sleep_for(1ms);
        uploader.Enqueue(Event(2));
    }  // at once: no answer is waited for
    ASSERT_TRUE(fs::exists(o.spoolFile));
    // The line lacks its closing brace; the next run must skip it and still deliver the whole
    // lines before it.
    std::ofstream(o.spoolFile, std::ios::app) << "{\"n\":\"3\"";  // cut by a crash
    {
        CollectorUploader next(o, transport);
        ASSERT_TRUE(next.WaitIdle(5s));
    }
    // Once everything has been delivered the spool is gone, so a third run wouldn't send the same
    // events again.
    EXPECT_FALSE(fs::exists(o.spoolFile));
    EXPECT_EQ(transport->bodies,
              (std::vector<std::vector<std::string>>{{"0", "1"}, {"0", "1"}, {"2"}}))
        << "the batch cut short again (it may have arrived), then the rest";
}

TEST(ProviderOutboxTest, EachProviderGetsItsFileAndTheCollectorEveryCall) {
    support::TempDir dir("mergeline-outbox");
    auto transport = std::make_shared<FakeTransport>();
    OutboxOptions o;
    o.folder = (dir.Path() / "analytics").string();
    o.upload = Quick();
    {
        ProviderOutbox outbox(o, transport);
        // The "n" field is there for the fake collector, which reads it from each event it is
        // posted.
        outbox.Record("flurry", {{"call", "LogEvent"}, {"n", "a"}});
        outbox.Record("firebase", {{"call", "LogEvent"}, {"n", "b"}});
        outbox.Record("flurry", {{"call", "LogEvent"}, {"n", "c"}});
        // Writing the files and uploading are waited for separately; an idle uploader alone
        // doesn't show that the lines are on disk.
        ASSERT_TRUE(outbox.WaitWritten(5s));
        ASSERT_TRUE(outbox.Uploader()->WaitIdle(5s));
    }
    std::ifstream flurry(dir.Path() / "analytics" / "flurry.jsonl");
    std::string first, second, third;
    std::getline(flurry, first);
    std::getline(flurry, second);
    // No third line may follow, which shows that the firebase call stayed out of this file.
    EXPECT_FALSE(std::getline(flurry, third));
    EXPECT_EQ(nlohmann::json::parse(first)["n"], "a");
    // The records passed in had no time, so the outbox adds it.
    EXPECT_TRUE(nlohmann::json::parse(first).contains("time"));
    EXPECT_EQ(nlohmann::json::parse(second)["n"], "c");
    EXPECT_TRUE(fs::exists(dir.Path() / "analytics" / "firebase.jsonl"));
    // Summed over all posts, because the three calls may arrive in one batch or in several.
    std::size_t events = 0;
    for (const auto& body : transport->bodies)
        events += body.size();
    EXPECT_EQ(events, 3u);
}

}  // namespace
}  // namespace sdk::analytics
