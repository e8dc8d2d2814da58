#pragma once
// A small HTTP/1.1 server on 127.0.0.1 and a free port, for tests: each route answers GET requests
// with what its handler writes, on a thread of its own per connection, so a slow answer does not
// hold up the others. Stops (and joins every thread) when destroyed; handlers that drip or stream
// stop as soon as the server stops or the client goes away.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing {

class LoopbackConnection {
public:
    // False once the client has gone away or the server is stopping.
    bool Send(const std::string& bytes);
    // Waits, returning false early when the server stops.
    bool Sleep(int milliseconds);
    const std::string& path() const { return path_; }

private:
    friend class LoopbackServer;
    int fd_ = -1;
    const std::atomic<bool>* stopping_ = nullptr;
    std::string path_;
};

class LoopbackServer {
public:
    using Handler = std::function<void(LoopbackConnection&)>;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + path.
    std::string Url(const std::string& path) const;

    void Route(const std::string& path, Handler handler);
    // A complete answer with a correct Content-Length.
    void Serve(const std::string& path, int status, const std::string& body,
               const std::string& contentType = "text/plain");
    // A redirect to `location`.
    void Redirect(const std::string& path, const std::string& location, int status = 302);
    // Requests seen for `path` so far.
    int Hits(const std::string& path) const;

    static std::string Response(int status, const std::string& body, const std::string& contentType = "text/plain");

private:
    void AcceptLoop();
    void Handle(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::map<std::string, Handler> routes_;
    std::map<std::string, int> hits_;
    std::vector<std::thread> workers_;
};

}  // namespace platform::testing
