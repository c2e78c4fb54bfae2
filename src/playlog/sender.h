// The play log's upload at exit: one multipart form post per record to the
// play-log endpoint, when the play log is on and "playlog-net.txt" is in the
// working folder.
#pragma once

#include "playlog/playlog.h"
#include "playlog/sendhttp.h"

#include <cstdint>
#include <memory>
#include <string>

class TPlaylogSender {
public:
    std::string target_script;
    std::string target_host;
    int target_port = 80;
    std::string referer;
    int64_t lastSendTime = 0;
    std::shared_ptr<tsendhttp> http_post;
    // The whole upload, every post together, ends within this time; records
    // not sent by then are dropped, as an unreachable server's are.
    int uploadBudgetMs = 12000;
    int postLimitMs = 8000;      // one post, lookup to close

    void init(const std::string& script, const std::string& host, const std::string& referer_,
              int port = 80);
    int sendToServer();
    void saveVar(const std::string& name, const std::string& value);
    void saveLevel(const TPlayLog& record);
    static std::string returnTime(int seconds);
    void sendLog();
};

extern TPlaylogSender playlogSender;

// "%#.9g" of the value widened to double: -1 gives "-1.00000000".
std::string formatChain(float v);
// Pieces of the text cut at every single space, as the text splitter counts them.
int countChips(const std::string& availableChips);

// The exit step: posts the records when the play log is on, the marker file
// is there and there is something to send. The window and the sound close
// first, so a player never sees a frozen game.
void savePlayLog();

// Where the posts go: the build's settings, or host:port/path from the
// environment's BRINDLEMOOR_PLAYLOG_ENDPOINT when that is well formed.
struct TPlaylogEndpoint {
    std::string host;
    int port = 80;
    std::string path;
};
TPlaylogEndpoint playLogEndpoint();
// Reads "host:port/path"; false when it is not of that form.
bool parsePlayLogEndpoint(const std::string& text, TPlaylogEndpoint& out);
