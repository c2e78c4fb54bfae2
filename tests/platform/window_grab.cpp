// Apart from the tests: the X headers define names (None, Bool) they use.
#include "window_grab.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11) && defined(BRINDLEMOOR_TEST_X11)
#include <X11/Xutil.h>
#endif

std::shared_ptr<plat::Pixmap> grabShownWindow() {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(BRINDLEMOOR_TEST_X11)
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    Display* d = info.info.x11.display;
    XSync(d, False);
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, info.info.x11.window, &a)) return nullptr;
    XImage* img = XGetImage(d, info.info.x11.window, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!img) return nullptr;
    auto pm = plat::createPixmap(a.width, a.height);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned long px = XGetPixel(img, x, y);
            pm->at(x, y) = plat::packRGBA(unsigned(px >> 16 & 255), unsigned(px >> 8 & 255), unsigned(px & 255), 255);
        }
    XDestroyImage(img);
    return pm;
#else
    return nullptr;
#endif
}
