// TCP client sockets over POSIX: host-name lookup, connects, writes and
// polled reads. Every wait takes a limit in milliseconds, so that a dead or
// silent peer never holds the program for long; writes never raise SIGPIPE.
// Times are real (a steady clock), under the headless backend too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat::net {

// Milliseconds of a steady clock, for deadlines.
int64_t steadyMs();

// The first IPv4 address of a host name, its first byte the most
// significant; 0 when none is found within timeoutMs.
uint32_t lookupIPv4(const std::string& host, int timeoutMs);

class TcpSocket {
public:
    TcpSocket() = default;
    ~TcpSocket() { close(); }
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // A new IPv4 stream socket bound to any local port; false when either fails.
    bool open();
    bool isOpen() const { return fd_ >= 0; }
    // Connects to addr:port; false when refused, unreachable or not done in time.
    bool connect(uint32_t addr, int port, int timeoutMs);
    // Writes the bytes until all are written, the peer has gone or the time is
    // up; returns how many were written.
    size_t write(const char* data, size_t n, int timeoutMs);
    // 1 when data is ready to read (or the peer has closed), 0 when nothing
    // came within timeoutMs, -1 on an error.
    int waitReadable(int timeoutMs);
    // Bytes that can be read at once without waiting; -1 on an error.
    int bytesWaiting();
    // Reads up to n bytes that are waiting: the count, 0 at the end, -1 on an error.
    int read(char* buf, size_t n);
    void close();

private:
    int fd_ = -1;
};

}  // namespace plat::net
