// TCP client sockets. The socket stays non-blocking; every wait is a poll
// with a limit.
#include "platform/net.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat::net {

// Runs IPv4 TCP client connections on one non-blocking descriptor, with no wait left open-ended. A
// host name is first resolved to an address in host byte order, open() then makes the descriptor,
// and connect() takes that address before bytes are written or read. Each wait turns its limit
// into an end time on this steady clock and works out what is left after every wake-up, so a
// signal cannot stretch it. Failures come back as return values, and a failed connect, write or
// read leaves the descriptor open until close(), open() or the destructor.
int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {

// A lookup still running when its time is up stays with the resolver, so
// its request must outlive this call.
struct Lookup {
    std::string host;
    addrinfo hints{};
    gaicb cb{};
};

uint32_t firstIPv4(const addrinfo* list) {
    for (const addrinfo* a = list; a; a = a->ai_next)
        if (a->ai_family == AF_INET && a->ai_addr)
            return ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
    return 0;
}

int pollFor(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    const int64_t end = steadyMs() + std::max(0, timeoutMs);
    for (;;) {
        const int left = int(std::max<int64_t>(0, end - steadyMs()));
        const int r = ::poll(&p, 1, left);
        // A wanted event wins over error flags that come with it, so 1 for POLLOUT does not yet
        // prove a connection. Error flags alone give -1.
        if (r >= 0) return r == 0 ? 0 : (p.revents & events ? 1 : (p.revents ? -1 : 0));
        if (errno != EINTR) return -1;
    }
}

}  // namespace

uint32_t lookupIPv4(const std::string& host, int timeoutMs) {
    if (host.empty()) return 0;
    auto* req = new Lookup;
    // ar_name points into this copy, since the caller's string may be gone while the resolver
    // still reads it.
    req->host = host;
    req->hints.ai_family = AF_INET;
    req->hints.ai_socktype = SOCK_STREAM;
    req->cb.ar_name = req->host.c_str();
    req->cb.ar_request = &req->hints;
    gaicb* list[1] = {&req->cb};
    if (::getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0) {
        delete req;
        return 0;
    }
    const int64_t end = steadyMs() + std::max(0, timeoutMs);
    while (::gai_error(&req->cb) == EAI_INPROGRESS) {
        const int64_t left = end - steadyMs();
        if (left <= 0) break;
        // With 2500 ms left this is 2 s and 500000000 ns. An early wake-up only goes round the
        // loop again.
        timespec ts{time_t(left / 1000), long(left % 1000) * 1000000L};
        ::gai_suspend(list, 1, &ts);
    }
    int rc = ::gai_error(&req->cb);
    if (rc == EAI_INPROGRESS) {
        if (::gai_cancel(&req->cb) == EAI_NOTCANCELED) return 0;   // the resolver still holds req
        // The lookup may have finished just before the cancel, so its status is read again and a
        // late success still counts.
        rc = ::gai_error(&req->cb);
    }
    uint32_t addr = 0;
    if (rc == 0) addr = firstIPv4(req->cb.ar_result);
    if (req->cb.ar_result) ::freeaddrinfo(req->cb.ar_result);
    delete req;
    return addr;
}

bool TcpSocket::open() {
    close();
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    any.sin_port = 0;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0) {
        close();
        return false;
    }
    return true;
}

bool TcpSocket::connect(uint32_t addr, int port, int timeoutMs) {
    if (fd_ < 0 || port <= 0 || port > 65535) return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(addr);
    to.sin_port = htons(uint16_t(port));
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) return true;
    // An interrupted connect carries on in the background, so it is waited for like one in
    // progress.
    if (errno != EINPROGRESS && errno != EINTR) return false;
    if (pollFor(fd_, POLLOUT, timeoutMs) != 1) return false;
    // Writable only means the attempt has ended; SO_ERROR tells whether it succeeded.
    int err = 0;
    socklen_t len = sizeof err;
    return ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
}

size_t TcpSocket::write(const char* data, size_t n, int timeoutMs) {
    if (fd_ < 0) return 0;
    const int64_t end = steadyMs() + std::max(0, timeoutMs);
    size_t done = 0;
    while (done < n) {
        const ssize_t w = ::send(fd_, data + done, n - done, MSG_NOSIGNAL);
        if (w > 0) {
            done += size_t(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK) break;   // the peer has gone
        // The limit matters only once the send buffer is full: with a timeout of 0, whatever the
        // kernel accepts at once is still sent.
        if (pollFor(fd_, POLLOUT, int(std::max<int64_t>(0, end - steadyMs()))) != 1) break;
    }
    return done;
}

int TcpSocket::waitReadable(int timeoutMs) {
    if (fd_ < 0) return -1;
    // Not pollFor, which gives -1 for error flags alone; here they count as readable.
    pollfd p{fd_, POLLIN, 0};
    const int64_t end = steadyMs() + std::max(0, timeoutMs);
    for (;;) {
        const int r = ::poll(&p, 1, int(std::max<int64_t>(0, end - steadyMs())));
        if (r > 0) return 1;   // data, the peer's end, or an error the read then reports
        if (r == 0) return 0;
        if (errno != EINTR) return -1;
    }
}

int TcpSocket::bytesWaiting() {
    int n = 0;
    if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &n) != 0) return -1;
    return n;
}

int TcpSocket::read(char* buf, size_t n) {
    if (fd_ < 0) return -1;
    for (;;) {
        const ssize_t r = ::recv(fd_, buf, n, 0);
        if (r >= 0) return int(r);
        if (errno == EINTR) continue;
        // Nothing waiting gives 0, as does the peer's end; waiting with waitReadable first tells
        // them apart.
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

void TcpSocket::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace plat::net
