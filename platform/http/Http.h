#pragma once
// HTTP GET for the ad code: transfers run in libcurl's multi interface, advanced once a frame from
// the main loop by HttpSystem (never blocking a frame), and finish on the main thread, where the
// routine that waits for them reads the outcome.
//
//   auto t = Http::Get(url);
//   while (!t->done()) co_await NextFrame();
// (a loop rather than WaitUntil with a lambda capturing the transfer: GCC 12 destroys such a
// capture twice when the lambda is a temporary of a co_await expression)
//   if (!t->ok()) ... t->error() ... else ... t->body() ...
//
// Only http and https, also after redirects (at most `maxRedirects`), TLS peers verified, a status
// outside 200..299 is a failure, the body is cut off (and the transfer failed) past `maxBytes`.
// Get never reads a local file, so an address taken from a downloaded document cannot make the
// game read one; the game's own files ("file://" URLs it builds itself) are read with GetLocalFile,
// at once and with the same byte cap. With the network forced offline (Reachability) every http(s)
// transfer fails at once and nothing is sent.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct HttpOptions {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    std::size_t maxBytes = 1u << 20;
    long maxRedirects = 5;
};

class HttpTransfer {
public:
    bool done() const { return done_; }
    bool ok() const { return done_ && error_.empty(); }
    // Empty unless the transfer failed: a transport error, a refused URL or redirect, a status that
    // is not 2xx ("HTTP 404"), a body over the cap, or an unreadable local file.
    const std::string& error() const { return error_; }
    const std::string& body() const { return body_; }
    long status() const { return status_; }
    const std::string& url() const { return url_; }

private:
    friend class Http;
    friend struct HttpDetail;
    std::string url_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
    bool overCap_ = false;
    std::size_t maxBytes_ = 0;
};

class Http {
public:
    // Starts a GET of an http or https URL; the result is a transfer that is done later (a malformed
    // or refused URL, "file://" among them, is done at once).
    static std::shared_ptr<HttpTransfer> Get(std::string url, const HttpOptions& options = {});
    // Reads the local file of a "file:///absolute/path" (or "file://localhost/...") URL that the
    // game names itself, done at once: only a regular file within options.maxBytes is read.
    static std::shared_ptr<HttpTransfer> GetLocalFile(std::string url, const HttpOptions& options = {});
    // Advances every transfer and finishes those that ended. Called by HttpSystem each frame.
    static void Poll();
    // Transfers still running.
    static std::size_t Active();
    // Ends every running transfer as failed ("cancelled").
    static void CancelAll();
};

}  // namespace platform
