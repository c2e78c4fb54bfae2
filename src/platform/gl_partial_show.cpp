// Kept apart from the backend: the window system's headers define names
// (None, Bool, Window) that the rest of the platform code uses otherwise.
#include "platform/gl_renderer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

namespace plat::gl {

PartialShow partialShowFor(SDL_Window* window) {
    PartialShow p;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return p;
    using Query = const char* (*)(Display*, int);
    auto query = reinterpret_cast<Query>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    Display* d = info.info.x11.display;
    const char* ext = query && d ? query(d, DefaultScreen(d)) : nullptr;
    if (!ext || !std::strstr(ext, "GLX_MESA_copy_sub_buffer")) return p;
    using Copy = void (*)(Display*, ::Window, int, int, int, int);
    auto copy = reinterpret_cast<Copy>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!copy) return p;
    p.display = d;
    p.window = info.info.x11.window;
    p.copy = reinterpret_cast<void (*)(void*, unsigned long, int, int, int, int)>(copy);
#endif
    return p;
}

void waitShown(SDL_Window* window) {
    // Drawing done, then every request of the flip taken in by the server:
    // whoever asks the display for the window's picture next sees the frame.
    using Finish = void (*)();
    if (auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"))) finish();
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    static auto sync = [] {
        using Sync = int (*)(Display*, int);
        void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
        Sync f = xlib ? reinterpret_cast<Sync>(dlsym(xlib, "XSync")) : nullptr;
        if (xlib) dlclose(xlib);   // still loaded: SDL holds it
        return f;
    }();
    if (sync && info.info.x11.display) sync(info.info.x11.display, 0);
#endif
}

}  // namespace plat::gl
