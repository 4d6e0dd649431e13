#pragma once

#include <cstdint>
#include <string>

// What the host measured of one frame, and the text of the frame report: a header line, then
// one line a frame.
struct FrameSample {
    uint64_t frame = 0;
    double wallMs = 0.0;  // from the frame's start to the picture handed to the screen
    double cpuMs = 0.0;   // the main thread's CPU time in that span
    double pixelsFilled = 0.0;
    uint32_t drawCalls = 0;
    int scene = 0;  // the scene type when the frame ended
};

class FrameReport {
public:
    void add(const FrameSample& sample);
    [[nodiscard]] const std::string& text() const { return _text; }
    [[nodiscard]] bool empty() const { return _frames == 0; }

    static constexpr const char* HEADER = "frame wall_ms cpu_ms pixels_filled draw_calls scene\n";

private:
    std::string _text = HEADER;
    uint64_t _frames = 0;
};

// The calling thread's CPU time so far, in milliseconds.
double threadCpuMs();
