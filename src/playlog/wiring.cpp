/*
 * Binds play log functions to game and start-up hooks; wiring itself clears no list and sets up no
 * sender until initPlayLog runs.
 */
#include "playlog/wiring.h"

#include "app/startup.h"
#include "game/links.h"
#include "playlog/playlog.h"
#include "playlog/sender.h"

void wirePlayLog() {
    mainGameLinks().createLog = [](int zaliczony, const TLevelRef& level) { createLog(zaliczony, level); };
    startupHooks.initPlayLog = [] {
        playLogList.clear();
        const TPlaylogEndpoint e = playLogEndpoint();
        playlogSender = TPlaylogSender();
        playlogSender.init(e.path, e.host, "http://" + e.host + "/", e.port);
    };
    startupHooks.savePlayLog = [] { savePlayLog(); };
}
