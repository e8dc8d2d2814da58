// Linked into test programs that create GL contexts under the sanitizers. Mesa's driver keeps a few
// allocations for the life of the process and is unloaded before the leak check runs, which leaves
// unsymbolised reports. Pinning the driver keeps its frames named so the suppressions below match.
#include <dlfcn.h>

#include <initializer_list>

namespace {
struct PinDriver {
    PinDriver() {
        for (const char* lib : {"swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libEGL_mesa.so.0",
                                "libGLX_mesa.so.0", "libglapi.so.0"})
            dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
} pin;
} // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libglapi.so\nleak:libLLVM\n"
           "leak:libX11.so\nleak:libdbus\n";
}
