/*
 * Drives the curl client over real loopback sockets: a test adds routes, starts the local server,
 * sends requests and then pumps Drain on its own thread until the callbacks have run. The
 * callbacks write to captured locals without a lock, which works because they run inside Drain on
 * that same thread. Url needs the port that Start picks, so addresses are built only after Start.
 * The last tests cover the global Http entry point without a client and the check of address
 * schemes.
 */
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/curl_http_client.h"
#include "engine/net/http.h"

#include "tests/engine/net/local_http_server.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Members are destroyed in reverse order: the server stops first and cuts short the routes still
// waiting, then the client goes.
struct CurlHttpClientTest : ::testing::Test {
    CurlHttpClient client;
    nettest::LocalHttpServer server;

    // Drains as a frame loop would until `done`; gives up after 20 s of real time, so a result
    // that never comes fails the test instead of hanging it.
    bool DrainUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + 20s;
        // The condition is tested before the first Drain, so one that already holds returns true
        // without delivering anything.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            client.Drain();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Turns the callback into a return value. A timeout is recorded as a non-fatal failure and
    // yields a default response, so the caller's own checks still run.
    HttpResponse Fetch(HttpRequest request) {
        std::optional<HttpResponse> got;
        client.Send(std::move(request), [&](const HttpResponse& r) { got = r; });
        EXPECT_TRUE(DrainUntil([&] { return got.has_value(); }));
        return got.value_or(HttpResponse{});
    }
};

TEST_F(CurlHttpClientTest, AnAnswerArrivesOnlyThroughDrainOnTheDrainingThread) {
    server.Serve("/hello", 200, "hello, player");
    server.Start();
    std::optional<HttpResponse> got;
    std::thread::id ranOn;
    client.Send(HttpRequest::Get(server.Url("/hello")), [&](const HttpResponse& r) {
        got = r;
        ranOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(got) << "never inside Send";
    // A request counts as pending until its callback has been delivered, not merely until the
    // server has answered.
    EXPECT_EQ(client.Pending(), 1u);
    ASSERT_TRUE(DrainUntil([&] { return got.has_value(); }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "hello, player");
    EXPECT_TRUE(got->Ok()) << got->error;
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(CurlHttpClientTest, PostSendsItsBodyAndHeaders) {
    server.Route("/batch", [](const nettest::LocalRequest& r) {
        nettest::LocalReply reply;
        // The reply echoes what arrived, so one string comparison checks method, both headers and
        // body. at() throws when a header is absent, so a lost header cannot produce the expected
        // text.
        reply.body = r.method + "|" + r.headers.at("Content-Type") + "|" + r.headers.at("X-Batch") +
                     "|" + r.body;
        return reply;
    });
    server.Start();
    HttpRequest post =
        HttpRequest::Post(server.Url("/batch"), R"([{"e":"level_start"}])", "application/json");
    post.headers.emplace_back("X-Batch", "7");
    HttpResponse r = Fetch(post);
    EXPECT_EQ(r.body, R"(POST|application/json|7|[{"e":"level_start"}])");
}

// One failing request and what its response must show. The status can be 200 or 302 although the
// request failed, because the server did answer before the client gave up.
struct FailureCase {
    const char* name;
    std::function<HttpRequest(nettest::LocalHttpServer&)> request;
    int status;            // what the server said; 0: nothing
    const char* errorHas;  // a part of the reason
};

TEST_F(CurlHttpClientTest, EveryFailureArrivesOnceWithItsReason) {
    nettest::RawTcpServer garbage(nettest::GarbageBytes(4096));
    server.Serve("/broken", 500, "internal trouble");
    server.Route("/slow", [](const nettest::LocalRequest&) {
        nettest::LocalReply r;
        // Far beyond the 300 ms the request allows, so the client's own timeout has to end it.
        r.delay = 10s;
        return r;
    });
    server.Route("/huge", [](const nettest::LocalRequest&) {
        nettest::LocalReply r;
        // 50 << 20 is 52428800 bytes, fifty times the 1048576 bytes named in the expected error.
        r.streamedBytes = 50u << 20;
        return r;
    });
    server.Route("/huge-chunked", [](const nettest::LocalRequest&) {
        nettest::LocalReply r;
        r.streamedBytes = 50u << 20;
        // No length is announced here, so the client can notice the excess only while reading.
        r.chunked = true;
        return r;
    });
    // The address is built when a request comes in, not when the route is added, because the port
    // is unknown until Start.
    server.Route("/loop", [&](const nettest::LocalRequest&) {
        nettest::LocalReply r;
        r.redirectTo = server.Url("/loop");
        return r;
    });
    server.Route("/to-file", [](const nettest::LocalRequest&) {
        nettest::LocalReply r;
        // The first hop is an ordinary http address, so a check of the requested address alone
        // would miss this; the redirect target must be refused too.
        r.redirectTo = "file:///etc/passwd";
        return r;
    });
    server.Start();
    // The raw server binds in its constructor, so its port is known without a Start.
    const std::string garbageUrl = garbage.Url("/");
    const std::string nobody = "http://127.0.0.1:" + std::to_string(nettest::UnusedPort()) + "/";
    // The path is captured by value because the returned function runs later, in the loop below.
    auto get = [](std::string path) {
        return [path](nettest::LocalHttpServer& s) { return HttpRequest::Get(s.Url(path)); };
    };
    const std::vector<FailureCase> cases = {
        {"server error", get("/broken"), 500, "HTTP status 500"},
        {"slow answer",
         [](nettest::LocalHttpServer& s) {
             HttpRequest r = HttpRequest::Get(s.Url("/slow"));
             r.timeout = 300ms;
             return r;
         },
         0, "no answer within 300 ms"},
        {"50 MiB with a length", get("/huge"), 200, "larger than 1048576 bytes"},
        {"50 MiB chunked", get("/huge-chunked"), 200, "larger than 1048576 bytes"},
        {"garbage bytes", [&](nettest::LocalHttpServer&) { return HttpRequest::Get(garbageUrl); },
         0, "rotocol"},
        {"no server", [&](nettest::LocalHttpServer&) { return HttpRequest::Get(nobody); }, 0,
         "onnect"},
        {"endless redirects", get("/loop"), 302, "edirect"},
        {"redirect to a file", get("/to-file"), 302, "\"file\""},
        {"file address",
         [](nettest::LocalHttpServer&) { return HttpRequest::Get("file:///etc/passwd"); }, 0,
         "only http:// and https://"},
        {"other protocol",
         [](nettest::LocalHttpServer&) { return HttpRequest::Get("gopher://127.0.0.1/"); }, 0,
         "only http:// and https://"},
        {"header with a line break",
         [](nettest::LocalHttpServer& s) {
             // This route would answer 500 if it were reached, so the expected status 0 shows that
             // the request was refused before it was sent.
             HttpRequest r = HttpRequest::Get(s.Url("/broken"));
             r.headers.emplace_back("X-Evil", "1\r\nX-Injected: 1");
             return r;
         },
         0, "not one line"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        HttpResponse got;
        client.Send(c.request(server), [&](const HttpResponse& r) {
            ++calls;
            got = r;
        });
        ASSERT_TRUE(DrainUntil([&] { return calls > 0; }));
        // One more drain after the first callback, so that a second delivery already queued would
        // raise the count above 1.
        client.Drain();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(got.Ok());
        // Expected parts such as "onnect" and "rotocol" leave out the first letter, so they match
        // with either capitalisation.
        EXPECT_NE(got.error.find(c.errorHas), std::string::npos) << got.error;
        EXPECT_EQ(got.status, c.status) << got.error;
        // Only the 500 answer may keep its body. The oversized answers must arrive empty even
        // though part of their bytes was received.
        if (c.status != 500) {
            EXPECT_TRUE(got.body.empty());
        }
    }
}

// The local server's short listen queue may drop a connection attempt, which the kernel
// retries a second later: such a run is slower, never wrong.
TEST_F(CurlHttpClientTest, ManyRequestsAtOnceEachAnswerOnce) {
    // Each route answers with its own number, so a mixed-up or repeated answer shows in the
    // bodies.
    for (int i = 0; i < 40; ++i)
        server.Serve("/n/" + std::to_string(i), 200, std::to_string(i));
    server.Start();
    std::vector<std::string> bodies;
    for (int i = 0; i < 40; ++i) {
        client.Send(HttpRequest::Get(server.Url("/n/" + std::to_string(i))),
                    [&bodies](const HttpResponse& r) { bodies.push_back(r.body); });
    }
    // One drain may run several callbacks, so the wait accepts 40 or more and the exact count is
    // checked afterwards.
    ASSERT_TRUE(DrainUntil([&] { return bodies.size() >= 40; }));
    std::set<std::string> distinct(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies.size(), 40u);
    // The total alone would not notice one answer delivered twice while another was lost; 40
    // distinct bodies rule that out.
    EXPECT_EQ(distinct.size(), 40u);
    EXPECT_EQ(server.Hits(), 40);
}

TEST_F(CurlHttpClientTest, ACancelledRequestNeverCallsBack) {
    server.Route("/slow", [](const nettest::LocalRequest&) {
        nettest::LocalReply r;
        r.delay = 300ms;
        r.body = "late";
        return r;
    });
    server.Serve("/fast", 200, "fast");
    server.Start();
    bool slowCalled = false;
    HttpRequestId slow =
        client.Send(HttpRequest::Get(server.Url("/slow")), [&](auto&) { slowCalled = true; });
    client.Cancel(slow);
    // Cancel takes the request off the count at once, without waiting for a drain or for the
    // server.
    EXPECT_EQ(client.Pending(), 0u);
    // Whichever answer comes first cancels the other, whether that one is still on its way or
    // already waits in the same drain: exactly one callback runs.
    HttpRequestId pair[2] = {0, 0};
    // Both callbacks read the ids by reference. They are complete by then, because callbacks run
    // only in Drain, after the loop has stored both.
    int answered = 0;
    for (int i = 0; i < 2; ++i) {
        pair[i] = client.Send(HttpRequest::Get(server.Url("/fast")), [&, i](const HttpResponse&) {
            ++answered;
            // 1 - i is the other index: request 0 cancels pair[1] and request 1 cancels pair[0].
            client.Cancel(pair[1 - i]);
        });
    }
    ASSERT_TRUE(DrainUntil([&] { return answered > 0; }));
    std::this_thread::sleep_for(500ms);  // the slow answer and the other fast one are in by now
    // Gives a wrongly kept answer its chance to call back; without this drain the checks below
    // would prove nothing.
    client.Drain();
    EXPECT_FALSE(slowCalled);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(CurlHttpClientTest, ShutdownAbandonsARequestInFlightWithoutWaitingForIt) {
    server.Route("/stuck", [](const nettest::LocalRequest&) {
        nettest::LocalReply r;
        r.delay = 30s;
        return r;
    });
    server.Start();
    bool called = false;
    client.Send(HttpRequest::Get(server.Url("/stuck")), [&](auto&) { called = true; });
    // The server counts a hit before it starts the delay, so at one hit the request is certainly
    // in flight and unanswered.
    ASSERT_TRUE(DrainUntil([&] { return server.Hits() == 1; }));
    auto before = std::chrono::steady_clock::now();
    client.Shutdown();
    // Far less than the server's delay: the quit did not wait for the answer.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    client.Drain();
    EXPECT_FALSE(called);
    // After Shutdown, Send takes no more requests: it returns id 0 and leaves nothing pending.
    EXPECT_EQ(client.Send(HttpRequest::Get(server.Url("/stuck")), [&](auto&) { called = true; }),
              0u);
    EXPECT_EQ(client.Pending(), 0u);
}

// Built without the fixture, because this server needs a certificate that is made at run time. The
// same server is asked twice, and only the client's trust settings differ.
TEST(CurlHttpsTest, PeersAreVerifiedAndATrustedOneAnswers) {
    support::TempDir dir("mergeline-https");
    std::string cert, key;
    if (!nettest::MakeSelfSignedCertificate(dir.Path().string(), cert, key)) {
        GTEST_SKIP() << "the openssl tool could not make a certificate";
    }
    nettest::LocalHttpServer server(cert, key);
    server.Serve("/secret", 200, "over tls");
    server.Start();
    // Takes the client as a parameter so both trust settings share one path. After 20 s without an
    // answer it returns a default response instead of hanging.
    auto fetch = [&](CurlHttpClient& client) {
        std::optional<HttpResponse> got;
        client.Send(HttpRequest::Get(server.Url("/secret")),
                    [&](const HttpResponse& r) { got = r; });
        auto until = std::chrono::steady_clock::now() + 20s;
        while (!got && std::chrono::steady_clock::now() < until) {
            client.Drain();
            std::this_thread::sleep_for(1ms);
        }
        return got.value_or(HttpResponse{});
    };
    // Default options do not name the test certificate, and a self-signed one has no known issuer,
    // so the handshake must fail with no body delivered.
    CurlHttpClient systemTrust;
    HttpResponse refused = fetch(systemTrust);
    EXPECT_FALSE(refused.Ok());
    EXPECT_NE(refused.error.find("certificate"), std::string::npos) << refused.error;
    EXPECT_TRUE(refused.body.empty());

    CurlHttpClient::Options trusting;
    trusting.caFile = cert;
    CurlHttpClient trusted(trusting);
    HttpResponse answered = fetch(trusted);
    EXPECT_TRUE(answered.Ok()) << answered.error;
    EXPECT_EQ(answered.body, "over tls");
}

TEST(HttpSeamTest, WithoutAClientEveryRequestFailsFromTheNextDrain) {
    Http::SetClient(nullptr);
    std::optional<HttpResponse> got;
    // Client() can be used even after SetClient(nullptr): the request is accepted and its failure
    // is queued, so callers need no special case.
    Http::Client().Send(HttpRequest::Get("https://example.invalid/"),
                        [&](const HttpResponse& r) { got = r; });
    EXPECT_FALSE(got);
    // Drain returns how many callbacks it ran, here the single queued failure.
    EXPECT_EQ(Http::Drain(), 1u);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, "no network");
}

TEST(HttpSeamTest, OnlyHttpAndHttpsAddressesPass) {
    EXPECT_TRUE(IsHttpAddress("http://127.0.0.1:8080/x"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(IsHttpAddress("HTTPS://www.example.com/"));
    EXPECT_FALSE(IsHttpAddress("file:///etc/passwd"));
    EXPECT_FALSE(IsHttpAddress("ftp://example.com/"));
    // Leading blanks are not trimmed, and the next case shows that both slashes are required.
    EXPECT_FALSE(IsHttpAddress(" http://example.com/"));
    EXPECT_FALSE(IsHttpAddress("http:/example.com"));
    EXPECT_FALSE(IsHttpAddress(""));
}

}  // namespace
}  // namespace engine
