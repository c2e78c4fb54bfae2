// What happens when X says no. Xlib's own handlers end the program on the
// spot: any failed request with status 1 (SDL talks to the server over two
// connections, and a request about a window that has just gone can lose the
// race), and a lost display (a logout, the X server ending, the game's
// connection killed) without the exit save. Kept apart from the backend: the
// window system's headers define names the rest of the platform uses.
#include "platform/backend.h"
#include "platform/gl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#endif

namespace plat::gl {

namespace {
bool lost = false;

#if defined(SDL_VIDEO_DRIVER_X11)
int onFailedRequest(Display*, XErrorEvent* e) {
    // Nothing the game asks of X is worth ending it for; a few lines tell.
    static int told = 0;
    if (told < 5) {
        ++told;
        std::fprintf(stderr, "Graphics: an X request failed (error %d, request %d); going on\n",
                     int(e->error_code), int(e->request_code));
    }
    return 0;
}

int onLostDisplay(Display*) {
    lost = true;
    std::fprintf(stderr, "Graphics: the display went away; saving and ending\n");
    detail::endWithoutDisplay();
}
#endif
}  // namespace

void watchDisplay() {
#if defined(SDL_VIDEO_DRIVER_X11)
    static bool done = false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (done || !driver || std::strcmp(driver, "x11") != 0) return;
    done = true;
    // SDL loads Xlib itself: its functions are found there, not linked.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return;
    using SetError = XErrorHandler (*)(XErrorHandler);
    using SetIOError = XIOErrorHandler (*)(XIOErrorHandler);
    auto setError = reinterpret_cast<SetError>(dlsym(xlib, "XSetErrorHandler"));
    auto setIOError = reinterpret_cast<SetIOError>(dlsym(xlib, "XSetIOErrorHandler"));
    // SDL swaps the error handler around some of its calls and puts back
    // whatever it found: from now on that is this one.
    if (setError) setError(onFailedRequest);
    if (setIOError) setIOError(onLostDisplay);
    dlclose(xlib);   // still loaded: SDL holds it
#endif
}

bool displayLost() { return lost; }

XTime xEventTime(const SDL_Event& e) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return {};
    const XEvent& x = e.syswm.msg->msg.x11.event;
    switch (x.type) {
        case ButtonPress:
        case ButtonRelease: return {XTime::Button, uint32_t(x.xbutton.time)};
        case KeyPress:
        case KeyRelease: return {XTime::Key, uint32_t(x.xkey.time)};
        case MotionNotify: return {XTime::Motion, uint32_t(x.xmotion.time)};
        default: return {};
    }
#else
    (void)e;
    return {};
#endif
}

bool waitEvent(SDL_Event& e, int timeoutMs) {
    const Uint64 until = SDL_GetTicks64() + Uint64(std::max(timeoutMs, 0));
    for (;;) {
        if (SDL_PollEvent(&e)) return true;
        const Uint64 now = SDL_GetTicks64();
        if (now >= until) return false;
        SDL_Delay(Uint32(std::min<Uint64>(until - now, 10)));
    }
}

}  // namespace plat::gl
