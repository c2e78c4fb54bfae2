// Play-log server responses: any bytes, as far as the upload reads them
// (its response cap), cut into lines in the pieces a socket may hand them
// over in; the lines are the same whatever the pieces, hold no line end,
// and all together are no longer than the bytes read.
#include "common/fuzz_common.h"

#include "platform/text.h"
#include "playlog/sendhttp.h"

#include <algorithm>

namespace {

// The lines of `response` read `piece` bytes at a time, as the upload
// collects them: complete lines as they come, the unfinished rest last.
std::vector<std::string> linesOf(const std::string& response, size_t piece) {
    std::vector<std::string> lines;
    std::string buf;
    for (size_t at = 0; at < response.size(); at += piece) {
        buf.append(response, at, piece);
        httpCutLines(buf, lines);
    }
    lines.push_back(plat::text::fromLatin1(buf));
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    if (size == 0) return 0;
    // The first byte says how the socket hands the response over.
    const size_t piece = size_t(data[0]) + 1;
    const size_t cap = tsendhttp().maxResponseBytes;
    const std::string response(reinterpret_cast<const char*>(data) + 1, std::min(size - 1, cap));
    const auto whole = linesOf(response, response.size() + 1);
    const auto pieces = linesOf(response, piece);
    fuzz::check(pieces == whole, "the lines do not depend on how the response arrives", joined(whole),
                joined(pieces));
    size_t chars = 0;
    for (const auto& l : whole) {
        fuzz::check(l.find('\n') == std::string::npos, "no line holds a line end", l);
        chars += plat::text::len(l);
    }
    fuzz::check(chars + whole.size() - 1 <= response.size() && response.size() <= cap,
                "the lines are no longer than the response read, within its cap");
    return 0;
}
