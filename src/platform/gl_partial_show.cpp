// Kept apart from the backend: the window system's headers define names
// (None, Bool, Window) that the rest of the platform code uses otherwise.
#include "platform/gl_renderer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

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

}  // namespace plat::gl
