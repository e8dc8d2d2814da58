/*
 * Runs Http against a loopback server whose routes answer normally, badly or not at all, and
 * against files in a temporary folder. No frame loop runs here, so the tests call Http::Poll
 * themselves until the transfers are done. The fixture gives each test a new server and short
 * limits, which keeps hit counts separate and makes stalled answers fail quickly. The last test
 * covers the Reachability modes, which Http::Get consults too.
 */
#include "platform/http/Http.h"

#include "platform/http/LoopbackServer.h"
#include "platform/http/Reachability.h"
#include "platform/scene/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <algorithm>

using platform::Http;
using platform::HttpOptions;
using platform::testing::LoopbackConnection;
using platform::testing::LoopbackServer;

namespace {

using Clock = std::chrono::steady_clock;

// Polls as the frame loop would until the transfer is done or `limit` has passed.
double RunToEnd(const std::shared_ptr<platform::HttpTransfer>& t, double limitSeconds = 10.0) {
    // Returns the seconds spent whether or not the transfer finished, so callers check the outcome
    // themselves.
    const auto start = Clock::now();
    while (!t->done() && std::chrono::duration<double>(Clock::now() - start).count() < limitSeconds) {
        Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A port with nothing listening on it: bound once, then closed.
int ClosedPort() {
    // The server's destructor closes the port on return, so a later connection to that number
    // finds no listener.
    LoopbackServer s;
    return s.port();
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Small limits keep the suite fast: a stalled route ends after 1.5 seconds, and an endless
        // body meets the 65536-byte cap early.
        options.connectTimeoutMs = 1000;
        options.totalTimeoutMs = 1500;
        options.maxBytes = 64 * 1024;
        server.Serve("/doc.txt", 200, "the document");
        server.Serve("/missing", 404, "no");
        server.Serve("/broken", 500, "server error");
        server.Redirect("/hop", "/doc.txt");
        server.Redirect("/loop", "/loop");
        // The first request is plain http, so only the protocol limit on redirects can stop this
        // one and "/to-ftp".
        server.Redirect("/to-file", "file:///etc/passwd");
        server.Redirect("/to-other-port", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/doc.txt");
        server.Redirect("/to-ftp", "ftp://127.0.0.1/doc.txt");
        // Sends one byte every 100 ms, so the promised 1000 bytes would take about 100 seconds.
        // Data keeps arriving, and only the total timeout ends it.
        server.Route("/drip", [](LoopbackConnection& c) {
            if (!c.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n")) return;
            while (c.Send("x") && c.Sleep(100)) {}
        });
        // A chunked answer declares no length, so the cap has to be enforced by counting. Each
        // chunk holds 1024 bytes (hex 400): 64 of them fill the cap of 65536 exactly and the next
        // one crosses it.
        server.Route("/endless", [](LoopbackConnection& c) {
            if (!c.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
            const std::string chunk = "400\r\n" + std::string(1024, 'y') + "\r\n";
            while (c.Send(chunk)) {}
        });
        // The declared 900000000 bytes are over the cap, so the transfer can be refused without
        // waiting for the body. The server holds the connection open meanwhile.
        server.Route("/huge-length", [](LoopbackConnection& c) {
            c.Send("HTTP/1.1 200 OK\r\nContent-Length: 900000000\r\n\r\nabc");
            c.Sleep(3000);
        });
        // Ten bytes of a promised 100, then the connection closes: a truncated body must count as
        // a failure although the status is 200.
        server.Route("/short-length", [](LoopbackConnection& c) {
            c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly ten b");
        });
        // The same short body with the connection left open, so the client sees no end and has to
        // time out.
        server.Route("/long-length-held", [](LoopbackConnection& c) {
            c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b");
            c.Sleep(5000);
        });
        server.Route("/silent", [](LoopbackConnection& c) { c.Sleep(5000); });
    }

    LoopbackServer server;
    HttpOptions options;
};

TEST_F(HttpTest, FetchesDocumentsAndFollowsAShortRedirect) {
    for (const char* path : {"/doc.txt", "/hop"}) {
        auto t = Http::Get(server.Url(path), options);
        EXPECT_FALSE(t->done());  // nothing happens before the frame loop polls
        RunToEnd(t);
        ASSERT_TRUE(t->ok()) << path << ": " << t->error();
        EXPECT_EQ(t->body(), "the document");
        EXPECT_EQ(t->status(), 200);
    }
    EXPECT_EQ(Http::Active(), 0u);
}

TEST_F(HttpTest, HostileAnswersFailWithinTheirTimeoutAndAReason) {
    const struct { const char* path; const char* reason; } cases[] = {
        {"/missing", "HTTP 404"},
        {"/broken", "HTTP 500"},
        {"/loop", "redirect"},
        {"/to-file", "file"},
        {"/to-ftp", "ftp"},
        {"/to-other-port", ""},
        {"/drip", ""},
        {"/endless", "larger than"},
        {"/huge-length", ""},
        {"/short-length", ""},
        {"/long-length-held", ""},
        {"/silent", ""},
    };
    // All at once, as several screens' requests would be.
    std::vector<std::shared_ptr<platform::HttpTransfer>> transfers;
    // All the transfers share one multi handle, so their timeouts run side by side.
    for (const auto& c : cases) transfers.push_back(Http::Get(server.Url(c.path), options));
    const auto start = Clock::now();
    bool allDone = false;
    // The 10-second bound turns a transfer that never ends into failed expectations below instead
    // of a hanging test.
    while (!allDone && std::chrono::duration<double>(Clock::now() - start).count() < 10.0) {
        Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        allDone = std::all_of(transfers.begin(), transfers.end(), [](auto& t) { return t->done(); });
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // The bound is 1.5 + 1.0 = 2.5 seconds. The three routes that stall until the timeout
    // ("/drip", "/long-length-held" and "/silent") would need 4.5 seconds one after another.
    EXPECT_LT(elapsed, options.totalTimeoutMs / 1000.0 + 1.0);
    for (std::size_t i = 0; i < transfers.size(); ++i) {
        const auto& t = *transfers[i];
        EXPECT_TRUE(t.done()) << cases[i].path;
        EXPECT_FALSE(t.ok()) << cases[i].path;
        EXPECT_FALSE(t.error().empty()) << cases[i].path;
        EXPECT_NE(t.error().find(cases[i].reason), std::string::npos) << cases[i].path << ": " << t.error();
        EXPECT_TRUE(t.body().empty()) << cases[i].path;  // a failed transfer hands on no partial body
    }
    EXPECT_LE(server.Hits("/loop"), 6);  // the first request and at most five redirects
}

TEST_F(HttpTest, RefusesOtherSchemesAtOnce) {
    // The explicit length of 10 keeps the NUL and the "b" after it in the string. That URL has a
    // valid http prefix, so it is the NUL check that refuses it. Nothing polls here: Get itself
    // must settle each of these.
    for (const std::string& url : std::vector<std::string>{"", "ftp://127.0.0.1/x", "gopher://x", "javascript:alert(1)", std::string("http://a\0b", 10)}) {
        auto t = Http::Get(url, options);
        EXPECT_TRUE(t->done()) << url;
        EXPECT_FALSE(t->ok()) << url;
    }
}

// Local files are read only where the game names them itself (GetLocalFile); an address that may
// come from a downloaded document goes through Get, which reads no local file whatever its form.
TEST_F(HttpTest, ReadsLocalFilesOnlyWhenAskedForOneWithTheSameCap) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("bl-http-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "small.txt") << "local text";
    // 65537 bytes, the smallest size over the cap. Both streams are temporaries, so the files are
    // flushed and closed before they are read.
    std::ofstream(dir / "big.txt") << std::string(options.maxBytes + 1, 'z');
    // Opening a pipe for reading normally blocks until a writer appears, so GetLocalFile has to
    // refuse it without waiting.
    ASSERT_TRUE(platform::testing::MakeFifo(dir / "pipe"));
    const std::string small = (dir / "small.txt").string();
    // The spellings in other letter cases show that changing the case of the scheme does not get a
    // file past Get.
    for (const std::string& url :
         {"file://" + small, "file://localhost" + small, "FILE://" + small, "File://" + small}) {
        auto t = Http::Get(url, options);
        EXPECT_TRUE(t->done()) << url;
        EXPECT_FALSE(t->ok()) << url;
        EXPECT_TRUE(t->body().empty()) << url;
        EXPECT_NE(t->error().find("only http and https"), std::string::npos) << url << ": " << t->error();
    }
    for (const std::string& url : {"file://" + small, "file://localhost" + small}) {
        auto ok = Http::GetLocalFile(url, options);
        EXPECT_TRUE(ok->ok()) << ok->error();
        EXPECT_EQ(ok->body(), "local text");
    }
    // The last case hands an http URL to GetLocalFile, which must refuse it and not fetch it; the
    // hit count after the loop confirms that no request was sent.
    const struct {
        std::string url;
        const char* reason;
    } cases[] = {
        {"file://" + (dir / "big.txt").string(), "larger than"},
        {"file://" + (dir / "absent.txt").string(), "no such file"},
        {"file://" + dir.string(), "a directory"},
        {"file://" + (dir / "pipe").string(), "a named pipe"},
        {"file://relative/path", "not an absolute file URL"},
        {server.Url("/doc.txt"), "not an absolute file URL"},
    };
    for (const auto& c : cases) {
        auto t = Http::GetLocalFile(c.url, options);
        EXPECT_TRUE(t->done());
        EXPECT_FALSE(t->ok());
        EXPECT_NE(t->error().find(c.reason), std::string::npos) << c.url << ": " << t->error();
    }
    EXPECT_EQ(server.Hits("/doc.txt"), 0);
    std::filesystem::remove_all(dir);
}

TEST(Reachability, ModesForceTheAnswerAndParse) {
    using platform::NetworkMode;
    using platform::Reachability;
    Reachability::SetMode(NetworkMode::Offline);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::SetMode(NetworkMode::Online);
    EXPECT_TRUE(Reachability::IsReachable());
    // The mode is shared by the whole process, so this also puts back a setting under which
    // Http::Get sends requests; left Offline, it would refuse them all.
    Reachability::SetMode(NetworkMode::Auto);
    const auto start = Clock::now();
    (void)Reachability::IsReachable();  // whatever this machine has, the answer comes at once
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.0);
    EXPECT_EQ(Reachability::ParseMode("offline"), NetworkMode::Offline);
    EXPECT_EQ(Reachability::ParseMode("auto"), NetworkMode::Auto);
    // Names are matched by exact case.
    EXPECT_EQ(Reachability::ParseMode("Online"), std::nullopt);
}

}  // namespace
