// A small HTTP server on a free loopback port for the upload tests. It takes
// one connection at a time, keeps every request it read whole, and answers
// as the test says: a fixed reply, nothing at all, or a reply without end.
// Every loop in it ends by itself (a stop flag, a closed peer or a limit).
#pragma once

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class TestHttpServer {
public:
    enum class Mode { Answer, Silent, Endless };
    struct Request {
        std::string head, body;
        long contentLength = -1;
    };

    explicit TestHttpServer(Mode mode = Mode::Answer,
                            std::string reply = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nok\r\n")
        : mode_(mode), reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~TestHttpServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    int port() const { return port_; }
    std::vector<Request> requests() {
        std::lock_guard<std::mutex> g(m_);
        return requests_;
    }
    // Waits until `n` requests have been read whole; `ms` only bounds a wait
    // for requests that never come.
    bool waitRequests(size_t n, int ms = 30000) {
        for (int t = 0; t < ms / 10; ++t) {
            if (requests().size() >= n) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return requests().size() >= n;
    }

    // A free loopback port on which nothing listens.
    static int refusedPort() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(s);
        return ntohs(a.sin_port);
    }

private:
    Mode mode_;
    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex m_;
    std::vector<Request> requests_;

    bool readable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    void run() {
        // A test lasts seconds; the server gives up after a minute in any case.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!stop_ && std::chrono::steady_clock::now() < end) {
            if (!readable(fd_, 50)) continue;
            const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            serve(c, end);
            ::close(c);
        }
    }
    // Reads the head, then Content-Length bytes of body (or until the peer stops).
    void serve(int c, std::chrono::steady_clock::time_point end) {
        Request r;
        std::string data;
        char buf[4096];
        size_t headEnd = std::string::npos;
        while (!stop_ && std::chrono::steady_clock::now() < end) {
            if (headEnd != std::string::npos && r.contentLength >= 0 &&
                data.size() >= headEnd + 4 + size_t(r.contentLength))
                break;
            if (!readable(c, 50)) continue;
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            data.append(buf, size_t(n));
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                r.head = data.substr(0, headEnd + 2);
                const size_t at = r.head.find("Content-Length: ");
                if (at != std::string::npos) r.contentLength = std::stol(r.head.substr(at + 16));
            }
        }
        if (headEnd != std::string::npos) r.body = data.substr(headEnd + 4);
        {
            std::lock_guard<std::mutex> g(m_);
            requests_.push_back(r);
        }
        if (mode_ == Mode::Answer) {
            ::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        } else if (mode_ == Mode::Endless) {
            const std::string line(1000, 'x');
            const std::string chunk = line + "\r\n";
            while (!stop_ && std::chrono::steady_clock::now() < end) {
                pollfd p{c, POLLOUT, 0};
                if (::poll(&p, 1, 50) <= 0) continue;
                if (p.revents & (POLLERR | POLLHUP)) break;
                if (::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno != EAGAIN) break;
            }
        } else {
            // Silent: holds the connection open without a word until stopped.
            while (!stop_ && std::chrono::steady_clock::now() < end) {
                if (readable(c, 50) && ::recv(c, buf, sizeof buf, 0) <= 0) break;
            }
        }
    }
};
