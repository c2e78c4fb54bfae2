// The form sender and the upload at exit against a real HTTP server on a
// loopback port: the request on the wire, the response lines, the limits on
// dead, silent and endless servers, and the marker files that switch it on.
#include "http_server.h"

#include "app/startup.h"
#include "platform/headless.h"
#include "platform/net.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "playlog/playlog.h"
#include "playlog/sender.h"
#include "playlog/sendhttp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>

namespace fs = std::filesystem;

namespace {

// The form fields of a multipart body, in order, each part checked against
// the delimiter and the closing.
std::vector<std::pair<std::string, std::string>> fieldsOf(const std::string& body,
                                                          const std::string& boundary = tsendhttp::boundary) {
    // Walks the body part by part: `at` stands at the start of a delimiter on each turn. The
    // closing line has "--" after the boundary where a delimiter has CR LF, so it ends the loop
    // and is compared whole afterwards.
    const std::string delim = "--" + boundary + "\r\n";
    std::vector<std::pair<std::string, std::string>> fields;
    size_t at = 0;
    while (body.compare(at, delim.size(), delim) == 0) {
        at += delim.size();
        const std::string disp = "Content-Disposition: form-data; name=\"";
        EXPECT_EQ(body.compare(at, disp.size(), disp), 0);
        at += disp.size();
        // The 5 skipped after `q` are the closing quote and two CR LF pairs. For id"\r\n\r\n7\r\n,
        // counted from the name, q is 2, the value starts at 7, end is 8, and its length is 8 - 2
        // - 5 = 1. A value that held CR LF would be cut short here, which is why the sender has to
        // blank those characters.
        const size_t q = body.find("\"\r\n\r\n", at);
        const size_t end = body.find("\r\n", q + 5);
        if (q == std::string::npos || end == std::string::npos) break;
        fields.push_back({body.substr(at, q - at), body.substr(q + 5, end - q - 5)});
        at = end + 2;
    }
    // After a break `at` still points into the unfinished part, so a damaged body fails here
    // instead of passing with fewer fields.
    EXPECT_EQ(body.substr(at), "--" + boundary + "--\r\n\r\n");
    return fields;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test an empty folder of its own, the headless backend with a clock set by hand, and
// cleared play-log globals. The list, the switch and the sender are shared by the whole process,
// so what a test changes in them has to be undone in TearDown.
class Upload : public ::testing::Test {
protected:
    fs::path tmp;
    // While held, relative file names in the tests resolve inside `tmp`.
    std::unique_ptr<plat::DirGuard> dir;

    void SetUp() override {
        plat::selectBackend(plat::BackendKind::Headless);
        plat::headless::reset();
        plat::headless::setClock(100000);
        // The process id and the test's name keep test runs that go on side by side out of each
        // other's folders.
        tmp = fs::temp_directory_path() / ("brindlemoor-playlog-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(tmp);
        fs::create_directories(tmp);
        dir = std::make_unique<plat::DirGuard>(tmp.string());
        playLogList.clear();
        playLogOn = 0;
    }
    void TearDown() override {
        // Released before the folder is deleted, so that the process no longer works inside it.
        dir.reset();
        playLogList.clear();
        playLogOn = 0;
        // Tests change the sender's port and time limits; a new object keeps those from reaching
        // the next test.
        playlogSender = TPlaylogSender();
        fs::remove_all(tmp);
    }
    // Most counters stay 0. The last of the ten power-ups and the first of the six bonuses are
    // set, so a list sent shifted or reversed shows up in the fields.
    static TPlayLogRef record(int id, std::vector<std::string> times = {}) {
        auto r = std::make_shared<TPlayLog>();
        r->id = id;
        r->playerName = "Ann";
        r->nrLevelu = 3;
        r->nrStageu = 1;
        r->zaliczony = -1;
        r->levelTime = 75;
        r->score = 420;
        r->matchType = "SWAP";
        r->availableChips = "1 2 3 4";
        r->sredniChain = -1.0f;
        r->powerUps[9] = 6;
        r->howManyBonus[0] = 2;
        r->puzzleChipsPickUptimes = std::move(times);
        return r;
    }
    static void point(int port) { playlogSender.init("/playlogs/brindlemoor/playlog.php", "127.0.0.1", "http://127.0.0.1/", port); }
    // Type 0 makes nothing, 1 an empty file and 2 a folder.
    static void mark(const std::string& name, int type) {
        if (type == 1) std::ofstream(name) << "";
        if (type == 2) fs::create_directory(name);
    }
};

TEST_F(Upload, EveryFieldOfARecordInOrder) {
    TestHttpServer server;
    point(server.port());
    playLogList = {record(1, {"12", "75", "130"})};
    playlogSender.sendLog();
    ASSERT_TRUE(server.waitRequests(1));
    const auto req = server.requests()[0];
    const std::string port = std::to_string(server.port());
    EXPECT_EQ(req.head.substr(0, req.head.find("\r\n")),
              "POST http://127.0.0.1:" + port + "/playlogs/brindlemoor/playlog.php HTTP/1.0");
    EXPECT_NE(req.head.find("\r\nHost: 127.0.0.1:" + port + "\r\n"), std::string::npos);
    EXPECT_NE(req.head.find("\r\nUser-Agent: PlaylogUploader\r\n"), std::string::npos);
    EXPECT_NE(req.head.find("\r\nContent-Type: multipart/form-data; boundary=---------------------------23281168279961\r\n"),
              std::string::npos);
    // The server stops reading once the announced length has arrived but keeps all it received, so
    // a body longer or shorter than announced can show as a difference.
    EXPECT_EQ(req.contentLength, long(req.body.size()));

    // The order matters, as the lists are compared element by element. levelTimeMS is the 75 of
    // levelTime written as minutes and seconds, and chipsCount is counted from "1 2 3 4".
    std::vector<std::pair<std::string, std::string>> want = {
        {"version", "v1.0"}, {"playerName", "Ann"}, {"id", "1"}, {"nrLevelu", "3"}, {"nrStageu", "1"},
        {"zaliczony", "-1"}, {"levelTime", "75"}, {"levelTimeMS", "1:15"}, {"byloContinue", "0"},
        {"score", "420"}, {"matchType", "SWAP"}, {"puzzlesAtLevel", "0"}, {"availableChips", "1 2 3 4"},
        {"chipsCount", "4"}, {"tilesToBrake", "0"}, {"lastTileBrakeTime", "0:00"}, {"biggestMatch", "0"},
        {"iloscMatch3", "0"}, {"match4", "0"}, {"match5", "0"}, {"match6", "0"}, {"match6orMore", "0"}};
    // Field names count from 1 and the array from 0, so powerUps[9] arrives as powerUp10.
    for (int k = 1; k <= 10; ++k) want.push_back({"powerUp" + std::to_string(k), k == 10 ? "6" : "0"});
    want.push_back({"puzzlePickUpTime_1", "0:12"});
    want.push_back({"puzzlePickUpTime_2", "1:15"});
    want.push_back({"puzzlePickUpTime_3", "2:10"});
    for (int k = 1; k <= 6; ++k) want.push_back({"bonus" + std::to_string(k) + "_usage", k == 1 ? "2" : "0"});
    want.push_back({"avgChain", "-1.00000000"});
    EXPECT_EQ(fieldsOf(req.body), want);
    // 22 fixed fields, 10 power-ups, 6 bonuses and the average make 39; each pick-up time adds one
    // more.
    EXPECT_EQ(want.size(), 39u + 3u);
}

// Three records, three posts in id order, each with its own fields only; a
// second run within 5 s sends nothing.
TEST_F(Upload, OnePostPerRecordAndNoSecondRunWithinFiveSeconds) {
    TestHttpServer server;
    point(server.port());
    // Only the second record has a pick-up time. Fields left over from an earlier post would raise
    // the counts above 39, 40 and 39.
    playLogList = {record(1), record(2, {"5"}), record(3)};
    playlogSender.sendLog();
    ASSERT_TRUE(server.waitRequests(3));
    const auto reqs = server.requests();
    for (size_t i = 0; i < 3; ++i) {
        const auto f = fieldsOf(reqs[i].body);
        EXPECT_EQ(f[2], (std::pair<std::string, std::string>{"id", std::to_string(i + 1)}));
        EXPECT_EQ(f.size(), i == 1 ? 40u : 39u);
    }
    // The pause is measured on the headless clock: at 4999 ms the call sends nothing, at 5000 ms
    // the next one does. The refused call in between must not start the pause anew, or the last
    // call would be refused too.
    plat::headless::advanceClock(4999);
    playlogSender.sendLog();
    plat::headless::advanceClock(1);
    // Real time for the server's thread to record a post that should not have been made.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.requests().size(), 3u);
    playlogSender.sendLog();
    EXPECT_TRUE(server.waitRequests(4));
}

// Names and values with any characters: the announced length is the bytes
// sent, every character one byte, and CR, LF and quotes arrive as blanks.
TEST_F(Upload, ContentLengthIsTheBodySentForAnyText) {
    TestHttpServer server;
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 rng(20);
    // U+010D, U+010A and U+0122 have the low bytes 0D, 0A and 22. Cut down to one byte they would
    // turn into CR, LF and a quote, so they have to be blanked before that.
    const std::u32string alphabet = U"abcXYZ019 -_\r\n\"\t;=\u00e9\u00df\u017c\u010d\u010a\u0122\u4e2d\U0001F436";
    auto randomText = [&](size_t maxLen) {
        std::u32string s;
        for (size_t n = rng() % (maxLen + 1); n > 0; --n) s += alphabet[rng() % alphabet.size()];
        return plat::text::fromU32(s);
    };
    for (int round = 0; round < 6; ++round) {
        tsendhttp http;
        std::vector<std::pair<std::string, std::string>> sent;
        // Zero parts is one of the cases: the body is then the closing line alone.
        for (int k = int(rng() % 5); k > 0; --k) {
            sent.push_back({randomText(12), randomText(40)});
            http.addinput(sent.back().first, sent.back().second);
        }
        const auto lines = http.send("127.0.0.1", server.port(), "/p");
        ASSERT_FALSE(lines.empty());
        // One server serves all rounds and keeps its requests, so round 0 waits for one, round 1
        // for two, and the newest is at index `round`.
        ASSERT_TRUE(server.waitRequests(size_t(round) + 1));
        const auto req = server.requests()[size_t(round)];
        EXPECT_EQ(req.contentLength, long(req.body.size()));
        EXPECT_EQ(req.contentLength, http.bodyLength());
        const auto got = fieldsOf(req.body);
        ASSERT_EQ(got.size(), sent.size());
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(got[i].first, httpFieldText(sent[i].first));
            EXPECT_EQ(got[i].second, httpFieldText(sent[i].second));
            // One byte per character, whatever the character took in UTF-8: a four-byte emoji
            // arrives as a single blank.
            EXPECT_EQ(got[i].second.size(), plat::text::len(sent[i].second));
            EXPECT_EQ(got[i].second.find_first_of("\r\n\""), std::string::npos);
        }
    }
    // CR, LF, the quote and U+010D each become one blank, while U+00E9 fits in a byte and stays as
    // E9.
    EXPECT_EQ(httpFieldText("a\r\nb\"c\u00e9\u010d"), "a  b c\xe9 ");
}

// Port 80 keeps the head it always had; any other port is named in the
// request line and in Host.
TEST(RequestHead, NamesThePortUnlessItIs80) {
    const std::string type = "Content-Type: multipart/form-data; boundary=" + tsendhttp::boundary + "\r\n";
    // The length is only passed through to the head here; no body is built, so 142 need not match
    // anything.
    const std::string tail = "User-Agent: PlaylogUploader\r\n" + type + "Content-Length: 142\r\n\r\n";
    const struct {
        const char* host;
        int port;
        std::string head;
    } cases[] = {
        {"logs.example", 80, "POST http://logs.example/p.php HTTP/1.0\r\nHost: logs.example\r\n" + tail},
        {"logs.example", 8080, "POST http://logs.example:8080/p.php HTTP/1.0\r\nHost: logs.example:8080\r\n" + tail},
        {"10.0.0.1", 443, "POST http://10.0.0.1:443/p.php HTTP/1.0\r\nHost: 10.0.0.1:443\r\n" + tail},
        {"h", 1, "POST http://h:1/p.php HTTP/1.0\r\nHost: h:1\r\n" + tail},
    };
    for (const auto& c : cases)
        EXPECT_EQ(httpRequestHead(c.host, c.port, "/p.php", tsendhttp::boundary, 142), c.head) << c.port;
}

// A part that holds the boundary would end its part early on the server: the
// form then takes a boundary no part holds, every value arrives whole, and
// the length still matches. Without such a part the usual one stays.
TEST_F(Upload, APartHoldingTheBoundaryCannotSplitTheForm) {
    const std::string usual = tsendhttp::boundary, hyphens = usual.substr(0, 27);
    // The replacement boundary counts up in its last digits: ...61 is the usual one, then ...62,
    // then ...63.
    const std::string next = hyphens + "23281168279962", third = hyphens + "23281168279963";
    // A file whose bytes hold the boundary across the sender's 4096-byte pieces.
    std::string fileBytes(4096 - 20, 'x');
    // The 4076 filler bytes and "\r\n--" put the boundary at offset 4080, so 16 of its 41
    // characters end the first piece and 25 begin the second. A search of each piece by itself
    // would miss it.
    fileBytes += "\r\n--" + usual + "\r\n";
    std::ofstream("log.txt", std::ios::binary) << fileBytes;
    // One run lacks the last digit and the other lacks one hyphen, so neither is the boundary and
    // the usual one must stay.
    std::ofstream("near.txt", std::ios::binary) << hyphens + "2328116827996 " + hyphens.substr(1) + "23281168279961";

    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> values;
        std::string file;   // a file part after the values, when given
        std::string boundary;
    } cases[] = {
        {"plain values", {{"playerName", "Ann"}, {"id", "7"}}, "", usual},
        {"a name equal to the delimiter line", {{"playerName", "--" + usual}, {"id", "7"}}, "", next},
        {"the boundary inside a value", {{"matchType", "a" + usual + "b"}}, "", next},
        {"the boundary in a field name", {{usual, "v"}}, "", next},
        {"the usual and the next one", {{"a", "--" + usual + "--"}, {"b", next + next}}, "", third},
        {"the closing line", {{"playerName", "--" + usual + "--"}}, "", next},
        {"a field name with a quote and the boundary", {{"x\"" + usual, "1"}}, "", next},
        {"only near misses", {{"a", hyphens + "2328116827996"}, {"b", hyphens.substr(1) + "23281168279961"}}, "near.txt", usual},
        {"a file's bytes", {{"id", "7"}}, "log.txt", next},
    };
    TestHttpServer server;
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tsendhttp http;
        for (const auto& [name, value] : c.values) http.addinput(name, value);
        if (!c.file.empty()) {
            ASSERT_NE(http.addfile("f", (tmp / c.file).string()), nullptr);
        }
        // Asked before sending, so the choice rests on the parts alone; the head must then
        // announce the same one.
        EXPECT_EQ(http.formBoundary(), c.boundary);
        ASSERT_FALSE(http.send("127.0.0.1", server.port(), "/p").empty());
        ASSERT_TRUE(server.waitRequests(++sent));
        const auto req = server.requests().back();
        EXPECT_NE(req.head.find("boundary=" + c.boundary + "\r\n"), std::string::npos);
        EXPECT_EQ(req.contentLength, long(req.body.size()));
        EXPECT_EQ(req.contentLength, http.bodyLength());
        // Exactly one delimiter per part and one closing line.
        size_t delimiters = 0;
        for (size_t at = req.body.find("--" + c.boundary); at != std::string::npos;
             at = req.body.find("--" + c.boundary, at + 1))
            ++delimiters;
        // A boundary left inside a value or a file would raise this count, and a server would see
        // an extra part.
        EXPECT_EQ(delimiters, http.inputs.size() + 1);
        if (c.file.empty()) {
            std::vector<std::pair<std::string, std::string>> want;
            // The expected names and values go through the same blanking as the sent ones: the
            // quote in the name x"... arrives as a blank.
            for (const auto& [name, value] : c.values) want.push_back({httpFieldText(name), httpFieldText(value)});
            EXPECT_EQ(fieldsOf(req.body, c.boundary), want);
        } else {
            const std::string bytes = readFile(tmp / c.file);
            // A file part also has a file name and a Content-Type line, which fieldsOf does not
            // read. Being the last part, its raw bytes must stand between the blank line and the
            // closing line.
            EXPECT_NE(req.body.find("\r\n\r\n" + bytes + "\r\n--" + c.boundary + "--\r\n\r\n"), std::string::npos);
        }
    }
}

TEST_F(Upload, BodyLengthsAndFileParts) {
    tsendhttp http;
    // With no parts there is only the closing line: 2 hyphens, the 41-character boundary, 2
    // hyphens and two CR LF pairs, 49 bytes.
    EXPECT_EQ(http.bodyLength(), 49);
    http.addinput("id", "7");
    // The part adds 93 bytes: 45 for the delimiter line, 38 up to the name, 2 for "id", 5 for the
    // quote and blank line, 1 for "7" and 2 for the final CR LF.
    EXPECT_EQ(http.bodyLength(), 142);
    http.addinput("empty", "");
    EXPECT_EQ(http.bodyLength(), 142 + 90 + 5);

    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    std::ofstream("shot.JPEG", std::ios::binary) << std::string("\0\x01\xff\r\nzz", 7);
    // A folder is refused in spite of its image name, as is a missing file, and neither may leave
    // a half-made part in the list.
    fs::create_directory("folder.png");
    EXPECT_EQ(http.addfile("f", "folder.png"), nullptr);
    EXPECT_EQ(http.addfile("f", "nothing.png"), nullptr);
    ASSERT_EQ(http.inputs.size(), 2u);
    const thttpinput* file = http.addfile("pic", (tmp / "shot.JPEG").string());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->filename, "shot.JPEG");
    EXPECT_EQ(file->filecontenttype, "image/jpg");
    // 119 is the fixed text of a file part; the field name (3), file name (9), content type (9)
    // and contents (7) come on top.
    EXPECT_EQ(http.bodyLength(), 142 + 95 + 119 + 3 + 9 + 9 + 7);

    // Sent twice without emptying: the same parts again, the file's bytes as stored.
    TestHttpServer server;
    http.send("127.0.0.1", server.port(), "/p");
    http.send("127.0.0.1", server.port(), "/p");
    ASSERT_TRUE(server.waitRequests(2));
    const auto reqs = server.requests();
    EXPECT_EQ(reqs[0].body, reqs[1].body);
    EXPECT_EQ(reqs[0].contentLength, long(reqs[0].body.size()));
    EXPECT_NE(reqs[0].body.find("name=\"pic\"; filename=\"shot.JPEG\"\r\nContent-Type: image/jpg\r\n\r\n" +
                                std::string("\0\x01\xff\r\nzz", 7) + "\r\n"),
              std::string::npos);

    // The type goes by what follows the last dot, in either case. "rar" has no dot and "a."
    // nothing after it, so both fall back to text/plain.
    const std::pair<const char*, const char*> types[] = {{"a.GIF", "image/gif"}, {"a.b.html", "text/html"},
                                                         {"rar", "text/plain"}, {"a.", "text/plain"}, {"x.zip", "application/zip"}};
    for (auto [name, type] : types) EXPECT_EQ(httpContentType(name), type) << name;
}

TEST_F(Upload, ResponseLinesAsTheServerSentThem) {
    // Lines end at LF, and a CR goes only when it stands right before that LF, so "b\rc" stays
    // whole. Text that ends in LF yields a last empty line, and byte E9 is read as Latin-1 and
    // returned in UTF-8.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"HTTP/1.0 200 OK\r\n\r\nok", {"HTTP/1.0 200 OK", "", "ok"}},
        {"HTTP/1.0 200 OK\r\n\r\nok\r\n", {"HTTP/1.0 200 OK", "", "ok", ""}},
        {"a\nb\rc\r\n\rd", {"a", "b\rc", "\rd"}},
        {"caf\xe9\n", {"caf\u00e9", ""}},
        {"", {""}},
    };
    for (const auto& [reply, lines] : cases) {
        TestHttpServer server(TestHttpServer::Mode::Answer, reply);
        tsendhttp http;
        http.addinput("id", "7");
        EXPECT_EQ(http.send("127.0.0.1", server.port(), "/"), lines);
    }
}

TEST_F(Upload, HostNamesAndDottedQuads) {
    // The result is a 32-bit number with the first part on top, and 0 means no address. An empty
    // part counts as 0, a fifth is ignored, and a part over 255 carries into the next: 1 * 256 +
    // 300 = 556.
    const std::pair<std::string, uint32_t> cases[] = {
        {"10.0.0.1", (10u << 24) + 1}, {"1.2", 0}, {"", 0}, {"1.2.3.4.5", 0x01020304u},
        {"127..0.1", (127u << 24) + 1}, {"0.0.1.300", 556}, {"localhost", 0x7f000001u}};
    for (const auto& [name, addr] : cases) EXPECT_EQ(tsendhttp::ressolvename(name), addr) << name;

    // No address, no connection: nothing sent, no lines.
    tsendhttp http;
    http.addinput("id", "7");
    // An empty list means there was no connection, whereas an empty reply gives one empty line;
    // callers can tell the two apart.
    EXPECT_TRUE(http.send("1.2", 80, "/").empty());
    EXPECT_TRUE(http.send("127.0.0.1", TestHttpServer::refusedPort(), "/").empty());
}

// A server that never answers or never stops: the upload still ends in its
// time, and what it keeps of an endless answer is bounded. Each limit that
// must not be what ends a send is set to a minute, so that the bounds below
// tell a send that ended as it should from one that waited for that minute,
// with room for a busy machine.
TEST_F(Upload, SilentAndEndlessServersCostBoundedTimeAndMemory) {
    constexpr int64_t kMinute = 60000, kWaitedTheMinute = 30000;
    {
        TestHttpServer silent(TestHttpServer::Mode::Silent);
        point(silent.port());
        playlogSender.uploadBudgetMs = 1500;
        playlogSender.postLimitMs = int(kMinute);
        playLogList = {record(1), record(2), record(3)};
        // Taken from the real steady clock, since the headless one moves only when a test moves
        // it.
        const int64_t t0 = plat::net::steadyMs();
        playlogSender.sendLog();
        const int64_t took = plat::net::steadyMs() - t0;
        // The lower bound shows that the sender really waited for an answer; 100 ms under the
        // budget leaves room for rounding.
        EXPECT_GE(took, 1400);
        EXPECT_LT(took, kWaitedTheMinute);
        ASSERT_TRUE(silent.waitRequests(1));
        EXPECT_EQ(silent.requests().size(), 1u);   // the first post used the whole budget
    }
    {
        TestHttpServer endless(TestHttpServer::Mode::Endless);
        tsendhttp http;
        http.addinput("id", "7");
        http.maxResponseBytes = 20000;
        http.timeLimitMs = int(kMinute);
        const int64_t t0 = plat::net::steadyMs();
        const auto lines = http.send("127.0.0.1", endless.port(), "/");
        EXPECT_LT(plat::net::steadyMs() - t0, kWaitedTheMinute);
        size_t chars = 0;
        // Adds back the CR LF that splitting removed. The last line may have been cut before its
        // own, so the bound allows 2 extra per line: 20000 bytes kept would be 19 lines of 1002
        // and one of 962, which count as 20002.
        for (const auto& l : lines) chars += l.size() + 2;
        EXPECT_GT(lines.size(), 5u);
        EXPECT_LE(chars, 20000u + 2 * lines.size());
    }
    // Refused: every post fails at once and the upload goes on to its end.
    point(TestHttpServer::refusedPort());
    playlogSender.uploadBudgetMs = int(kMinute);
    playLogList = {record(1), record(2)};
    // Moves past the five-second pause after the first block's run; otherwise sendLog would return
    // at once and the time check would prove nothing.
    plat::headless::advanceClock(10000);
    const int64_t t0 = plat::net::steadyMs();
    playlogSender.sendLog();
    EXPECT_LT(plat::net::steadyMs() - t0, kWaitedTheMinute);
}

// "playLog.txt" keeps records, "playlog-net.txt" sends them; each as a file
// or a folder. Only both together post anything.
TEST_F(Upload, MarkerFilesSwitchRecordsAndTheUpload) {
    for (int logType : {0, 1, 2})
        for (int netType : {0, 1, 2}) {
            SCOPED_TRACE("playLog.txt " + std::to_string(logType) + ", playlog-net.txt " + std::to_string(netType));
            // Removes a file or a folder alike, and a missing one is no error, so each of the nine
            // combinations starts without markers.
            fs::remove_all("playLog.txt");
            fs::remove_all("playlog-net.txt");
            mark("playLog.txt", logType);
            mark("playlog-net.txt", netType);
            TestHttpServer server;
            // A new sender for each combination, so that a run made for an earlier one cannot hold
            // this one back.
            playlogSender = TPlaylogSender();
            point(server.port());
            playLogList.clear();
            playLogOn = plat::fileType("playLog.txt");   // as the shell sets it at start-up
            // A null level is accepted and still makes a record, as the count below shows.
            createLog(-1, nullptr);
            EXPECT_EQ(playLogList.size(), logType ? 1u : 0u);
            savePlayLog();
            // No wait is needed: the server stores a request before it replies, and the post
            // returns only after reading the reply.
            EXPECT_EQ(server.requests().size(), logType && netType ? 1u : 0u);
        }
}

TEST(PlayLogEndpoint, OverrideIsReadOnlyWhenWellFormed) {
    // For refused texts `e` stays empty and is not compared. A text passes with a host, a port
    // from 1 to 65535 and a path starting with a slash; blanks in the host and line breaks in the
    // path are refused, as both end up in the request head.
    struct Case {
        const char* text;
        bool ok;
        TPlaylogEndpoint e;
    } cases[] = {
        {"127.0.0.1:8080/a/b.php", true, {"127.0.0.1", 8080, "/a/b.php"}},
        {"logs.example:80/", true, {"logs.example", 80, "/"}},
        {"host/path", false, {}},
        {"host:/p", false, {}},
        {"host:0/p", false, {}},
        {"host:70000/p", false, {}},
        {":80/p", false, {}},
        {"host:80", false, {}},
        {"ho st:80/p", false, {}},
        {"host:80/p\r\nX: y", false, {}},
    };
    for (const auto& c : cases) {
        TPlaylogEndpoint e;
        EXPECT_EQ(parsePlayLogEndpoint(c.text, e), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(std::tie(e.host, e.port, e.path), std::tie(c.e.host, c.e.port, c.e.path)) << c.text;
        }
    }
    ::setenv("BRINDLEMOOR_PLAYLOG_ENDPOINT", "h:81/x", 1);
    // The variable is read on each call, so the second value below takes effect in the same
    // process.
    EXPECT_EQ(playLogEndpoint().port, 81);
    ::setenv("BRINDLEMOOR_PLAYLOG_ENDPOINT", "nonsense", 1);
    // A malformed override is dropped and the built-in path is used.
    EXPECT_EQ(playLogEndpoint().path, "/playlogs/brindlemoor/playlog.php");
    ::unsetenv("BRINDLEMOOR_PLAYLOG_ENDPOINT");
}

}  // namespace
