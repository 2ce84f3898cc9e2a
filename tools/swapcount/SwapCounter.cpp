// Counts the frames a GL program shows, for the end-to-end tests and the frame-cost benchmark.
// Loaded with LD_PRELOAD, it stands in front of glXSwapBuffers, passes every call on to the real one
// and after each swap writes the number of swaps so far, as a fixed-width decimal line, at the start
// of the file that BRELLIX_SWAP_COUNT_FILE names.

#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

using SwapBuffers = void (*)(Display*, GLXDrawable);

int openCountFile() {
    const char* path = std::getenv("BRELLIX_SWAP_COUNT_FILE");
    return path == nullptr ? -1 : open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

void writeCount(int file, unsigned long swaps) {
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%020lu\n", swaps);
    if (file >= 0 && length > 0 && pwrite(file, line, static_cast<std::size_t>(length), 0) < 0)
        std::perror("swap counter");
}

} // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static const SwapBuffers realSwapBuffers =
        reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static const int countFile = openCountFile();
    static unsigned long swaps = 0;
    if (realSwapBuffers != nullptr)
        realSwapBuffers(display, drawable);
    writeCount(countFile, ++swaps);
}
