/*
 * Serves scripted answers over real sockets. The constructor binds and starts an accept thread,
 * which gives each connection a worker; the worker reads the request head, looks up the route,
 * runs the handler and closes the socket, so a connection carries one request. Routes, hit counts
 * and the worker list share one mutex. The atomic stop flag is tested in the accept, read, send
 * and sleep loops, which is how destruction ends them.
 */
#include "platform/http/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace platform::testing {

bool LoopbackConnection::Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (stopping_->load()) return false;
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // departed client into an error instead of a SIGPIPE, which would end the process.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool LoopbackConnection::Sleep(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (stopping_->load()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !stopping_->load();
}

LoopbackServer::LoopbackServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("loopback server: no socket");
    int yes = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // a free port
    // A failure closes the socket here because the destructor does not run when the constructor
    // throws.
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("loopback server: cannot listen");
    }
    socklen_t len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    // Joined before the socket is closed, so the loop never polls a closed descriptor, and before
    // the workers are collected, so none is added later.
    if (acceptThread_.joinable()) acceptThread_.join();
    ::close(listenFd_);
    std::vector<std::thread> workers;
    {
        // The workers are moved out and joined without the lock: Handle takes the same mutex, and
        // a join under it could wait forever.
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& w : workers) w.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::Route(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(handler);
}

std::string LoopbackServer::Response(int status, const std::string& body, const std::string& contentType) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

void LoopbackServer::Serve(const std::string& path, int status, const std::string& body, const std::string& contentType) {
    const std::string answer = Response(status, body, contentType);
    Route(path, [answer](LoopbackConnection& c) { c.Send(answer); });
}

void LoopbackServer::Redirect(const std::string& path, const std::string& location, int status) {
    const std::string answer = "HTTP/1.1 " + std::to_string(status) + " Moved\r\nLocation: " + location +
                               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    Route(path, [answer](LoopbackConnection& c) { c.Send(answer); });
}

int LoopbackServer::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

void LoopbackServer::AcceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms limit lets the loop see the stop flag when nobody connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        workers_.emplace_back([this, fd] { Handle(fd); });
    }
}

void LoopbackServer::Handle(int fd) {
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && !stopping_) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    LoopbackConnection c;
    c.fd_ = fd;
    c.stopping_ = &stopping_;
    const auto sp1 = request.find(' ');
    const auto sp2 = sp1 == std::string::npos ? sp1 : request.find(' ', sp1 + 1);
    // For "GET /doc.txt HTTP/1.1" the spaces are at 3 and 12, so 8 characters from 4 give
    // /doc.txt. A query string stays part of the path and must match the route too.
    if (sp2 != std::string::npos) c.path_ = request.substr(sp1 + 1, sp2 - sp1 - 1);
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // Counted before answering, so requests without a route or with a broken-off answer count
        // as well.
        ++hits_[c.path_];
        // The handler is copied so that it can run unlocked; a slow one would otherwise hold up
        // the other connections.
        if (auto it = routes_.find(c.path_); it != routes_.end()) handler = it->second;
    }
    if (handler) handler(c);
    else c.Send(Response(404, "not here"));
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

}  // namespace platform::testing
