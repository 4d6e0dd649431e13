/*
 * Formats each frame's sample as one line of space-separated columns in the order of HEADER, and
 * reads the calling thread's CPU clock.
 */
#include "host/desktop/FrameReport.h"

#include <time.h>

#include <cinttypes>
#include <cstdio>

void FrameReport::add(const FrameSample& s) {
    char line[128];
    std::snprintf(line, sizeof line, "%" PRIu64 " %.3f %.3f %.0f %u %d\n", s.frame, s.wallMs,
                  s.cpuMs, s.pixelsFilled, s.drawCalls, s.scene);
    _text += line;
    ++_frames;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // 2 s and 500000 ns give 2000.5 ms.
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
