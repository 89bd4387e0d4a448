// Preloaded into the program by bench/startup.sh and bench/hitches.sh. At
// the first SDL_GL_SwapWindow, once the frame is handed over, it writes to
// the file named by DL_FIRST_FRAME_OUT the milliseconds since DL_T0 (seconds
// since the epoch, as bash's EPOCHREALTIME gives them just before the exec).
// With DL_SWAPS_OUT set it also writes there, at every swap, the
// milliseconds of the monotonic clock, one a line.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;

static double Milliseconds(clockid_t clock) {
    struct timespec now;
    clock_gettime(clock, &now);
    return ((double)now.tv_sec + (double)now.tv_nsec / 1e9) * 1000.0;
}

static void NoteSwap(void) {
    static FILE* swaps;
    static int tried;
    if (!tried) {
        tried = 1;
        const char* out = getenv("DL_SWAPS_OUT");
        if (out) swaps = fopen(out, "w");
    }
    if (!swaps) return;
    fprintf(swaps, "%.3f\n", Milliseconds(CLOCK_MONOTONIC));
    fflush(swaps);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static void (*real)(SDL_Window*);
    static int swaps;
    if (!real) real = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    NoteSwap();
    if (swaps++) return;
    const char* t0 = getenv("DL_T0");
    const char* out = getenv("DL_FIRST_FRAME_OUT");
    if (!t0 || !out) return;
    const double ms = Milliseconds(CLOCK_REALTIME) - strtod(t0, NULL) * 1000.0;
    FILE* f = fopen(out, "w");
    if (!f) return;
    fprintf(f, "%.1f\n", ms);
    fclose(f);
}
