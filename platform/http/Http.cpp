/*
 * Runs HTTP GETs on one shared curl multi handle and writes each outcome into an HttpTransfer that
 * the caller also holds. Get checks the URL, sets up an easy handle and adds it to a static list;
 * Poll then moves the data, settles transfers that ended and drops them from the list. Local files
 * skip curl and are settled before the call returns. The list and the multi handle have no lock,
 * so Get, Poll, Active and CancelAll belong on one thread.
 */
#include "platform/http/Http.h"

#include "platform/core/RegularFile.h"
#include "platform/http/Reachability.h"
#include "platform/http/internal/HttpSystem.h"

#include <curl/curl.h>

#include <vector>

namespace platform {

struct HttpDetail {
    // Keeps the transfer alive while curl holds a raw pointer to it, even if the caller drops its
    // own. It is heap-allocated, so errorBuffer keeps its address when the list grows. A null
    // `easy` marks an entry as finished.
    struct Running {
        CURL* easy = nullptr;
        std::shared_ptr<HttpTransfer> transfer;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    // Called by curl for each piece of the body; returning anything but n aborts the transfer.
    // With a cap of 65536 and 65000 bytes stored, a piece of 1024 is refused, while one of 536
    // fits exactly.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<HttpTransfer*>(user);
        const size_t n = size * count;
        if (t->body_.size() + n > t->maxBytes_) {
            t->overCap_ = true;
            return 0;  // curl ends the transfer with a write error
        }
        t->body_.append(data, n);
        return n;
    }

    // `why` must not be empty, since ok() tells failure by the error text. The status is kept, so
    // a 404 can still be read from status().
    static void Fail(HttpTransfer& t, std::string why) {
        t.error_ = std::move(why);
        t.body_.clear();
        t.done_ = true;
    }

    static CURLM* Multi() {
        static CURLM* multi = [] {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            return curl_multi_init();
        }();
        return multi;
    }
    static std::vector<std::unique_ptr<Running>>& Transfers() {
        static std::vector<std::unique_ptr<Running>> list;
        return list;
    }

    static void Finish(Running& r, CURLcode code) {
        HttpTransfer& t = *r.transfer;
        long status = 0;
        curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
        t.status_ = status;
        // Tested before `code`, because a stopped Write also gives a curl error, whose text would
        // hide the real reason.
        if (t.overCap_) {
            Fail(t, "body larger than " + std::to_string(t.maxBytes_) + " bytes");
        } else if (code != CURLE_OK) {
            Fail(t, r.errorBuffer[0] ? std::string(r.errorBuffer) : std::string(curl_easy_strerror(code)));
        } else if (status < 200 || status > 299) {
            Fail(t, "HTTP " + std::to_string(status));
        } else {
            t.done_ = true;
        }
        // The handle must leave the multi handle before it is freed. The list entry stays for now,
        // as Poll is still looping over the list.
        curl_multi_remove_handle(Multi(), r.easy);
        curl_easy_cleanup(r.easy);
        r.easy = nullptr;
    }

    static void ReadLocalFile(HttpTransfer& t, std::string_view url, std::size_t maxBytes) {
        // file:///absolute/path, or file://localhost/absolute/path.
        std::string_view path;
        if (url.rfind("file://", 0) == 0) path = url.substr(7);
        if (path.rfind("localhost/", 0) == 0) path.remove_prefix(9);
        if (path.empty() || path[0] != '/') return Fail(t, "not an absolute file URL: " + std::string(url));
        const FileRead file = ReadRegularFile(std::string(path), maxBytes);
        if (!file.ok()) return Fail(t, file.error + ": " + std::string(path));
        t.body_ = file.bytes;
        t.status_ = 200;
        t.done_ = true;
    }
};

std::shared_ptr<HttpTransfer> Http::Get(std::string url, const HttpOptions& options) {
    auto t = std::make_shared<HttpTransfer>();
    t->url_ = url;
    t->maxBytes_ = options.maxBytes;
    // curl takes the URL as a C string and would stop at the NUL, fetching a shorter address than
    // the one recorded.
    if (url.find('\0') != std::string::npos) {
        HttpDetail::Fail(*t, "URL contains a NUL byte");
        return t;
    }
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        HttpDetail::Fail(*t, url.empty() ? "empty URL" : "only http and https URLs are fetched: " + url);
        return t;
    }
    if (Reachability::Mode() == NetworkMode::Offline) {
        HttpDetail::Fail(*t, "offline (network switched off by the settings)");
        return t;
    }
    HttpSystem::Get();  // make sure the frame loop advances it
    auto r = std::make_unique<HttpDetail::Running>();
    r->transfer = t;
    CURL* e = curl_easy_init();
    if (!e) {
        HttpDetail::Fail(*t, "cannot start a transfer");
        return t;
    }
    r->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Stops a body whose declared length is over the cap before it is read; Write catches those
    // that declare none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpDetail::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errorBuffer);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "blackline");
    if (curl_multi_add_handle(HttpDetail::Multi(), e) != CURLM_OK) {
        // The handle never joined the multi handle and Running does not free it, so it is freed
        // here.
        curl_easy_cleanup(e);
        HttpDetail::Fail(*t, "cannot start a transfer");
        return t;
    }
    HttpDetail::Transfers().push_back(std::move(r));
    return t;
}

std::shared_ptr<HttpTransfer> Http::GetLocalFile(std::string url, const HttpOptions& options) {
    auto t = std::make_shared<HttpTransfer>();
    t->url_ = url;
    t->maxBytes_ = options.maxBytes;
    if (url.find('\0') != std::string::npos)
        HttpDetail::Fail(*t, "URL contains a NUL byte");
    else
        HttpDetail::ReadLocalFile(*t, url, options.maxBytes);
    return t;
}

void Http::Poll() {
    auto& list = HttpDetail::Transfers();
    if (list.empty()) return;
    int running = 0;
    curl_multi_perform(HttpDetail::Multi(), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(HttpDetail::Multi(), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto& r : list)
            if (r->easy == msg->easy_handle) {
                // The result is passed by value because removing the handle inside Finish
                // invalidates `msg`.
                HttpDetail::Finish(*r, msg->data.result);
                break;
            }
    }
    std::erase_if(list, [](const auto& r) { return r->easy == nullptr; });
}

std::size_t Http::Active() { return HttpDetail::Transfers().size(); }

void Http::CancelAll() {
    for (auto& r : HttpDetail::Transfers()) {
        curl_multi_remove_handle(HttpDetail::Multi(), r->easy);
        curl_easy_cleanup(r->easy);
        HttpDetail::Fail(*r->transfer, "cancelled");
    }
    HttpDetail::Transfers().clear();
}

}  // namespace platform
