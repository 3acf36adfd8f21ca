/* Loaded into the game by bench/startup.sh (LD_PRELOAD): writes the wall-clock time of the first
 * window the program maps (the welcome dialog) and of its first presented frame (the menu) to the
 * file named by TAMZO_BENCH_TIMES, then passes each call on unchanged. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void note(const char* what)
{
    const char* path = getenv("TAMZO_BENCH_TIMES");
    if (!path) return;
    FILE* f = fopen(path, "a");
    if (!f) return;
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    fprintf(f, "%s %lld\n", what, (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
    fclose(f);
}

static int mapped, presented;
#define PASS_ON(ret, name, params, args, flag, what)              \
    ret name params                                               \
    {                                                             \
        static ret(*real) params;                                 \
        if (!real) *(void**)&real = dlsym(RTLD_NEXT, #name);      \
        if (!flag) {                                              \
            flag = 1;                                             \
            note(what);                                           \
        }                                                         \
        return real args;                                         \
    }

typedef struct _XDisplay Display;
typedef unsigned long Window;
typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;

PASS_ON(int, XMapWindow, (Display * d, Window w), (d, w), mapped, "map")
PASS_ON(int, XMapRaised, (Display * d, Window w), (d, w), mapped, "map")
void SDL_RenderPresent(SDL_Renderer* r)
{
    static void (*real)(SDL_Renderer*);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (!presented) {
        presented = 1;
        note("frame");
    }
    real(r);
}
PASS_ON(int, SDL_UpdateWindowSurface, (SDL_Window * w), (w), presented, "frame")
PASS_ON(int, SDL_UpdateWindowSurfaceRects, (SDL_Window * w, const SDL_Rect* r, int n), (w, r, n), presented, "frame")
