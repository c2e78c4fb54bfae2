/*
 * Turns the run's records into form posts and works out where they go. savePlayLog checks whether
 * there is anything to send, then sendLog walks playLogList; for each record it empties the shared
 * http_post, has saveLevel refill it through saveVar, and posts it with sendToServer. init must
 * have run first, since it creates http_post and sets the target; without it nothing is sent.
 * parsePlayLogEndpoint checks an address given as text before playLogEndpoint lets it replace the
 * built-in one.
 */
#include "playlog/sender.h"

#include "app/startup.h"
#include "core/strings.h"
#include "platform/audio.h"
#include "platform/net.h"
#include "platform/platform.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

TPlaylogSender playlogSender;

namespace {

std::string num(long long v) { return std::to_string(v); }

// One line of the request may carry it: no blanks, controls or quotes.
bool plainText(const std::string& s) {
    // The cast matters where char is signed: bytes of a UTF-8 letter would be negative there and
    // count as controls.
    return std::none_of(s.begin(), s.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 32 || c == '"' || c == 127;
    });
}

}  // namespace

void TPlaylogSender::init(const std::string& script, const std::string& host, const std::string& referer_,
                          int port) {
    target_script = script;
    target_host = host;
    target_port = port;
    referer = referer_;
    http_post = std::make_shared<tsendhttp>();
}

int TPlaylogSender::sendToServer() {
    if (http_post) http_post->send(target_host, target_port, target_script);   // the answer is not judged
    return 1;
}

void TPlaylogSender::saveVar(const std::string& name, const std::string& value) {
    if (http_post) http_post->addinput(name, value);
}

// Minutes are not carried into hours: 125 gives "2:05" and 3700 gives "61:40".
std::string TPlaylogSender::returnTime(int seconds) {
    const int m = seconds / 60, s = seconds % 60;
    return num(m) + ":" + (s < 10 ? "0" : "") + num(s);
}

void TPlaylogSender::saveLevel(const TPlayLog& r) {
    saveVar("version", version);
    saveVar("playerName", r.playerName);
    saveVar("id", num(r.id));
    saveVar("nrLevelu", num(r.nrLevelu));
    saveVar("nrStageu", num(r.nrStageu));
    saveVar("zaliczony", num(r.zaliczony));
    saveVar("levelTime", num(r.levelTime));
    saveVar("levelTimeMS", returnTime(r.levelTime));
    saveVar("byloContinue", num(r.byloContinue));
    saveVar("score", num(r.score));
    saveVar("matchType", r.matchType);
    saveVar("puzzlesAtLevel", num(r.puzzlesAtLevel));
    saveVar("availableChips", r.availableChips);
    saveVar("chipsCount", num(countChips(r.availableChips)));
    saveVar("tilesToBrake", num(r.tilesToBrake));
    saveVar("lastTileBrakeTime", returnTime(r.lastTileBrakeTime));
    saveVar("biggestMatch", num(r.biggestmatch));
    saveVar("iloscMatch3", num(r.iloscMatchy));
    saveVar("match4", num(r.match4));
    saveVar("match5", num(r.match5));
    saveVar("match6", num(r.match6));
    saveVar("match6orMore", num(r.matchMore));
    for (size_t k = 0; k < r.powerUps.size(); ++k) saveVar("powerUp" + num(long(k) + 1), num(r.powerUps[k]));
    // The pick-up times are kept as text; one without a leading number reads as 0 and goes out as
    // "0:00".
    for (size_t k = 0; k < r.puzzleChipsPickUptimes.size(); ++k)
        saveVar("puzzlePickUpTime_" + num(long(k) + 1), returnTime(plat::text::toInt(r.puzzleChipsPickUptimes[k])));
    for (size_t k = 0; k < r.howManyBonus.size(); ++k)
        saveVar("bonus" + num(long(k) + 1) + "_usage", num(r.howManyBonus[k]));
    saveVar("avgChain", formatChain(r.sredniChain));
}

void TPlaylogSender::sendLog() {
    const int64_t now = plat::realMillisecs();
    // A call within five seconds of the last accepted one does nothing. The stamp is set before
    // posting, so the gap counts from the start of an upload.
    if (now - lastSendTime < 5000) return;
    lastSendTime = now;
    const int64_t end = plat::net::steadyMs() + uploadBudgetMs;
    for (const auto& record : playLogList) {
        // Each post gets what is left of the whole budget, capped at postLimitMs: with 12000 and
        // 8000, a first post that takes 8000 leaves 4000 for the second.
        const int64_t left = end - plat::net::steadyMs();
        if (left <= 0 || !http_post) break;
        // The client keeps its parts after a send, so without this each post would repeat the
        // fields of the records before it.
        http_post->inputs.clear();
        saveLevel(*record);
        http_post->timeLimitMs = int(std::min<int64_t>(left, postLimitMs));
        sendToServer();
    }
}

std::string formatChain(float v) {
    char buf[64];
    // The # flag keeps trailing zeros, so 3.75 becomes "3.75000000".
    std::snprintf(buf, sizeof buf, "%#.9g", double(v));
    return buf;
}

int countChips(const std::string& availableChips) { return int(rozbijTekst(availableChips, " ").size()); }

void savePlayLog() {
    if (playLogOn == 0) return;
    if (plat::fileType("playlog-net.txt") == 0 || playLogList.empty()) return;
    if (plat::graphicsOpen()) plat::endGraphics();
    plat::closeAudio();
    playlogSender.sendLog();
}

bool parsePlayLogEndpoint(const std::string& text, TPlaylogEndpoint& out) {
    const size_t colon = text.find(':');
    const size_t slash = text.find('/', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || slash == std::string::npos || colon == 0) return false;
    // "example:8080/log" splits into "example", "8080" and "/log"; the path keeps its slash.
    const std::string host = text.substr(0, colon), port = text.substr(colon + 1, slash - colon - 1);
    const std::string path = text.substr(slash);
    const bool digits = std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Five digits at most keep atoi within int; 99999 passes here and fails the range check below.
    if (port.empty() || port.size() > 5 || !digits) return false;
    const int p = std::atoi(port.c_str());
    if (p < 1 || p > 65535 || !plainText(host) || !plainText(path)) return false;
    // Written only once everything has passed, so a failed parse leaves the caller's values
    // intact; playLogEndpoint relies on this to keep the build's settings.
    out = {host, p, path};
    return true;
}

TPlaylogEndpoint playLogEndpoint() {
    TPlaylogEndpoint e{BRINDLEMOOR_PLAYLOG_HOST, BRINDLEMOOR_PLAYLOG_PORT, BRINDLEMOOR_PLAYLOG_PATH};
    // A variable that is set but empty counts as not set and prints no message.
    if (const char* env = std::getenv("BRINDLEMOOR_PLAYLOG_ENDPOINT"); env && *env) {
        if (!parsePlayLogEndpoint(env, e))
            std::cout << "BRINDLEMOOR_PLAYLOG_ENDPOINT is not host:port/path; the play log goes to "
                      << e.host << ":" << e.port << e.path << std::endl;
    }
    return e;
}
