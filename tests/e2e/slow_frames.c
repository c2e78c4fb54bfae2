/* A slow computer for the real game under test (loaded with LD_PRELOAD):
 * every frame the game shows on its window takes SLOW_FRAMES_MS more
 * milliseconds, whole (a swap) or in parts (a copy of changed areas), as on
 * a machine that draws only a few frames a second. Events made meanwhile
 * wait in the queue, as they would there. With SLOW_FRAMES_LOG set, each
 * frame shown adds a line to that file. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;

static void slowFrame(void) {
    const char* log = getenv("SLOW_FRAMES_LOG");
    if (log && *log) {
        const int fd = open(log, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            if (write(fd, "frame\n", 6) != 6) {
            }
            close(fd);
        }
    }
    const char* ms = getenv("SLOW_FRAMES_MS");
    const long n = ms ? atol(ms) : 0;
    if (n <= 0) return;
    struct timespec t = {n / 1000, (n % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0) {
    }
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static void (*real)(SDL_Window*);
    if (!real) real = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    slowFrame();
    real(window);
}

typedef void (*CopySub)(void*, unsigned long, int, int, int, int);
static CopySub realCopy;
static void slowCopy(void* d, unsigned long w, int x, int y, int width, int height) {
    slowFrame();
    realCopy(d, w, x, y, width, height);
}

void* SDL_GL_GetProcAddress(const char* name) {
    static void* (*real)(const char*);
    if (!real) real = (void* (*)(const char*))dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress");
    void* p = real(name);
    if (p && name && strcmp(name, "glXCopySubBufferMESA") == 0) {
        realCopy = (CopySub)p;
        return (void*)slowCopy;
    }
    return p;
}
