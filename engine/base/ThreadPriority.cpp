#include "engine/base/ThreadPriority.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

void lowerThisThreadPriority() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // On Linux a thread's nice value is its own; 10 still runs whenever a core is idle.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

}  // namespace engine
