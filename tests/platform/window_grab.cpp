// Apart from the tests: the X headers define names (None, Bool) they use.
#include "window_grab.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11) && defined(BRINDLEMOOR_TEST_X11)
#include "x_pixels.h"
#endif

std::shared_ptr<plat::Pixmap> grabShownWindow() {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(BRINDLEMOOR_TEST_X11)
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    XSync(info.info.x11.display, False);
    return pixelsOfWindow(info.info.x11.display, info.info.x11.window);
#else
    return nullptr;
#endif
}
