#include "playlog/sendhttp.h"

#include "platform/net.h"
#include "platform/platform.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sys/stat.h>

const std::string tsendhttp::boundary = "---------------------------23281168279961";

namespace {

const std::string CRLF = "\r\n";

int64_t fileSize(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return int64_t(st.st_size);
}

std::string delimiterLine(const std::string& boundary) { return "--" + boundary + CRLF; }

std::string valuePart(const thttpinput& in, const std::string& boundary) {
    return delimiterLine(boundary) + "Content-Disposition: form-data; name=\"" + httpFieldText(in.name) + "\"" +
           CRLF + CRLF + httpFieldText(in.value) + CRLF;
}

std::string fileHead(const thttpinput& in, const std::string& boundary) {
    return delimiterLine(boundary) + "Content-Disposition: form-data; name=\"" + httpFieldText(in.name) +
           "\"; filename=\"" + httpFieldText(in.filename) + "\"" + CRLF + "Content-Type: " +
           httpFieldText(in.filecontenttype) + CRLF + CRLF;
}

std::string closing(const std::string& boundary) { return "--" + boundary + "--" + CRLF + CRLF; }

// Finds every boundary-shaped run in the bytes fed to it: 27 hyphens and then
// 14 digits, the digits kept as a number. One byte at a time, so a file
// streams through it in any pieces.
class BoundaryScan {
public:
    std::set<uint64_t> taken;

    void feed(const char* p, size_t n) {
        for (size_t i = 0; i < n; ++i) feed(p[i]);
    }
    void feed(const std::string& s) {
        feed(s.data(), s.size());
        reset();
    }
    void reset() { hyphens_ = digits_ = 0; }

private:
    int hyphens_ = 0, digits_ = 0;
    uint64_t number_ = 0;

    void feed(char c) {
        const bool digit = c >= '0' && c <= '9';
        if (digits_ > 0) {
            if (digit) {
                number_ = number_ * 10 + uint64_t(c - '0');
                if (++digits_ == 14) {
                    taken.insert(number_);
                    digits_ = 0;
                }
                return;
            }
            digits_ = 0;
        }
        if (c == '-') {
            hyphens_ = std::min(hyphens_ + 1, 27);
        } else {
            if (hyphens_ == 27 && digit) {
                digits_ = 1;
                number_ = uint64_t(c - '0');
            }
            hyphens_ = 0;
        }
    }
};

// The bytes of a file part as they go out: at most `size` of them, through a
// 4096-byte buffer; false when the file gave fewer.
template <class Sink>
bool streamFile(const std::string& path, int64_t size, Sink&& sink) {
    FILE* f = std::fopen(path.c_str(), "rb");
    char buf[4096];
    while (f && size > 0) {
        const size_t got = std::fread(buf, 1, size_t(std::min<int64_t>(size, sizeof buf)), f);
        if (got == 0) break;
        sink(buf, got);
        size -= int64_t(got);
    }
    if (f) std::fclose(f);
    return size <= 0;
}

}  // namespace

std::string httpRequestHead(const std::string& host, int port, const std::string& path, const std::string& boundary,
                            int64_t length) {
    // Port 80 goes unnamed, as it always has; any other is named, or a
    // virtual host or proxy would send the post elsewhere.
    const std::string authority = httpFieldText(host) + (port == 80 ? "" : ":" + std::to_string(port));
    return "POST http://" + authority + httpFieldText(path) + " HTTP/1.0" + CRLF + "Host: " + authority + CRLF +
           "User-Agent: PlaylogUploader" + CRLF + "Content-Type: multipart/form-data; boundary=" + boundary + CRLF +
           "Content-Length: " + std::to_string(length) + CRLF + CRLF;
}

void httpCutLines(std::string& buf, std::vector<std::string>& lines) {
    size_t from = 0;
    for (size_t lf = buf.find('\n'); lf != std::string::npos; lf = buf.find('\n', from)) {
        size_t end = lf;
        if (end > from && buf[end - 1] == '\r') --end;
        lines.push_back(plat::text::fromLatin1(buf.substr(from, end - from)));
        from = lf + 1;
    }
    buf.erase(0, from);
}

std::string httpFieldText(const std::string& utf8) {
    std::string out;
    for (char32_t c : plat::text::toU32(utf8)) {
        // Judged after the cut to eight bits: U+010D would be a CR otherwise.
        const char b = char(c & 0xff);
        out += b == '\r' || b == '\n' || b == '"' ? ' ' : b;
    }
    return out;
}

std::string httpContentType(const std::string& filename) {
    const size_t dot = filename.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : plat::text::lower(filename.substr(dot + 1));
    static const std::pair<const char*, const char*> types[] = {
        {"gif", "image/gif"},      {"png", "image/png"},      {"jpg", "image/jpg"},
        {"jpeg", "image/jpg"},     {"bmp", "image/bmp"},      {"txt", "text/txt"},
        {"htm", "text/htm"},       {"html", "text/html"},     {"doc", "text/doc"},
        {"css", "text/css"},       {"exe", "application/exe"}, {"zip", "application/zip"},
        {"rar", "application/rar"},
    };
    for (const auto& [e, type] : types)
        if (ext == e) return type;
    return "text/plain";
}

thttpinput* tsendhttp::addinput(const std::string& name, const std::string& value) {
    auto in = std::make_shared<thttpinput>();
    in->mode = 0;
    in->name = name;
    in->value = value;
    inputs.push_back(in);
    return in.get();
}

thttpinput* tsendhttp::addfile(const std::string& name, const std::string& path) {
    if (plat::fileType(path) != 1) return nullptr;
    auto in = std::make_shared<thttpinput>();
    in->mode = 1;
    in->name = name;
    in->filepath = path;
    in->filename = plat::stripDir(path);
    in->filecontenttype = httpContentType(in->filename);
    inputs.push_back(in);
    return in.get();
}

int64_t tsendhttp::bodyLength() const {
    int64_t n = 0;
    for (const auto& in : inputs) {
        if (in->mode == 0) n += int64_t(valuePart(*in, boundary).size());
        else if (in->mode == 1) n += int64_t(fileHead(*in, boundary).size()) + std::max<int64_t>(0, fileSize(in->filepath)) + 2;
    }
    // Every boundary formBoundary picks has the same length.
    return n + int64_t(closing(boundary).size());
}

std::string tsendhttp::formBoundary() const {
    BoundaryScan scan;
    for (const auto& in : inputs) {
        if (in->mode != 0 && in->mode != 1) continue;
        scan.feed(httpFieldText(in->name));
        scan.feed(httpFieldText(in->value));
        if (in->mode != 1) continue;
        scan.feed(httpFieldText(in->filename));
        scan.feed(httpFieldText(in->filecontenttype));
        streamFile(in->filepath, std::max<int64_t>(0, fileSize(in->filepath)),
                   [&](const char* p, size_t n) { scan.feed(p, n); });
        scan.reset();
    }
    // The usual digits unless a part holds them; else the next free number.
    // A part of n bytes holds at most n / 41 of them, so this ends soon.
    uint64_t digits = 23281168279961u;
    while (scan.taken.count(digits)) ++digits;
    return boundary.substr(0, 27) + std::to_string(digits);
}

uint32_t tsendhttp::ressolvename(const std::string& name, int timeoutMs) {
    const bool numeric = std::all_of(name.begin(), name.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    if (!numeric) return plat::net::lookupIPv4(name, timeoutMs);
    if (std::count(name.begin(), name.end(), '.') < 3) return 0;
    // Four decimal fields, the fourth ending at a fourth dot if there is one;
    // no range limit, so a large field spills into the bytes above it.
    uint32_t b[4] = {0, 0, 0, 0};
    int field = 0;
    for (char c : name) {
        if (c == '.') {
            if (++field == 4) break;
            continue;
        }
        b[field] = b[field] * 10u + uint32_t(c - '0');
    }
    return (b[0] << 24) + (b[1] << 16) + (b[2] << 8) + b[3];
}

std::vector<std::string> tsendhttp::send(const std::string& host, int port, const std::string& path) {
    const int64_t end = plat::net::steadyMs() + std::max(0, timeLimitMs);
    auto left = [end](int cap) { return int(std::clamp<int64_t>(end - plat::net::steadyMs(), 0, cap)); };
    // The counted sizes are the ones sent: a file that changed since is cut
    // or refused below.
    std::vector<int64_t> sizes;
    for (const auto& in : inputs) sizes.push_back(in->mode == 1 ? std::max<int64_t>(0, fileSize(in->filepath)) : 0);
    const int64_t length = bodyLength();
    const std::string bound = formBoundary();

    plat::net::TcpSocket sock;
    if (!sock.open()) return {};
    const uint32_t addr = ressolvename(host, left(lookupTimeoutMs));
    if (addr == 0 || !sock.connect(addr, port, left(connectTimeoutMs))) return {};

    std::string out = httpRequestHead(host, port, path, bound, length);
    // Write results are not judged: a server that closed early is found out
    // by the reading, which then ends at once.
    auto flush = [&] {
        sock.write(out.data(), out.size(), left(timeLimitMs));
        out.clear();
    };
    for (size_t i = 0; i < inputs.size(); ++i) {
        const thttpinput& in = *inputs[i];
        if (in.mode == 0) {
            out += valuePart(in, bound);
        } else if (in.mode == 1) {
            out += fileHead(in, bound);
            flush();
            // A file that shrank since it was counted would make the body
            // shorter than announced: the request is given up instead.
            if (!streamFile(in.filepath, sizes[i],
                            [&](const char* p, size_t n) { sock.write(p, n, left(timeLimitMs)); }))
                return {};
            out += CRLF;
        }
        if (out.size() >= 4096) flush();
    }
    out += closing(bound);
    flush();

    std::vector<std::string> lines;
    std::string buf;
    size_t total = 0;
    std::vector<char> chunk(4096);
    while (total < maxResponseBytes) {
        if (sock.waitReadable(left(timeLimitMs)) != 1) break;   // silent past the limit
        const int waiting = sock.bytesWaiting();
        if (waiting <= 0) break;                                 // ready but empty: closed
        const size_t want = std::min({size_t(waiting), chunk.size(), maxResponseBytes - total});
        const int got = sock.read(chunk.data(), want);
        if (got <= 0) break;
        total += size_t(got);
        buf.append(chunk.data(), size_t(got));
        httpCutLines(buf, lines);
    }
    sock.close();
    lines.push_back(plat::text::fromLatin1(buf));
    return lines;
}
