// A small HTTP/1.0 client that posts form fields (and files) as one
// multipart/form-data request over a plain TCP connection and returns the
// response as lines. The body's length is counted before connecting, so the
// Content-Length header goes first and the body streams after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class thttpinput {
public:
    int mode = 0;                    // 0 a value part, 1 a file part
    std::string name;
    std::string filepath;
    std::string filename;            // the path without its folders
    std::string filecontenttype;
    std::string value;
};
using THttpInputRef = std::shared_ptr<thttpinput>;

class tsendhttp {
public:
    static const std::string boundary;   // 27 hyphens and 14 digits, the usual one

    // Limits of one send, so that a dead, silent or endless server costs a
    // bounded wait and bounded memory.
    int lookupTimeoutMs = 3000;
    int connectTimeoutMs = 4000;
    int timeLimitMs = 8000;              // the whole send, lookup to close
    size_t maxResponseBytes = 64 * 1024;

    std::vector<THttpInputRef> inputs;

    // The IPv4 address of a host, first byte most significant; 0 when unknown.
    // A name of digits and dots is read as a dotted quad without a lookup.
    static uint32_t ressolvename(const std::string& name, int timeoutMs = 3000);
    // Posts every part to host:port at path; the response lines, or none when
    // no connection could be made. The parts stay for the next send.
    std::vector<std::string> send(const std::string& host, int port, const std::string& path);
    thttpinput* addinput(const std::string& name, const std::string& value);
    // A part for an existing regular file; null (and nothing added) otherwise.
    thttpinput* addfile(const std::string& name, const std::string& path);

    // The body's length in bytes: what send announces and sends.
    int64_t bodyLength() const;
    // The boundary the next send uses: `boundary`, unless some part (a name,
    // a value, a file name or a file's bytes) holds it; then the same 27
    // hyphens with the first 14-digit number after it that no part holds.
    std::string formBoundary() const;
};

// The content type of a file part by the file name's extension.
std::string httpContentType(const std::string& filename);
// Text as it goes on the wire: one byte per character (its low eight bits),
// with CR, LF and the double quote turned into blanks so that no field can
// end its line or its quoted name early.
std::string httpFieldText(const std::string& utf8);
// The request head, through its empty line: the request line and Host name
// the port unless it is 80.
std::string httpRequestHead(const std::string& host, int port, const std::string& path, const std::string& boundary,
                            int64_t length);
// Cuts the complete response lines off the front of buf, as Latin-1 read
// into UTF-8: a line ends at LF, and a CR right before that LF goes with it.
// What is left is an unfinished line.
void httpCutLines(std::string& buf, std::vector<std::string>& lines);
