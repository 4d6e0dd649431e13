#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Label;
class Node;
}  // namespace engine

// The frames per second and the frame time in the window's top-left corner, as games' debug
// overlays show them; the figures are averaged over half a second so they can be read.
class FrameStatsOverlay {
public:
    FrameStatsOverlay() = default;
    ~FrameStatsOverlay();
    FrameStatsOverlay(const FrameStatsOverlay&) = delete;
    FrameStatsOverlay& operator=(const FrameStatsOverlay&) = delete;

    // Shows or hides the figures over whatever scene runs.
    void setShown(bool shown);
    [[nodiscard]] bool isShown() const { return _node != nullptr; }
    // One frame: `frameMs` of work, `sinceLastMs` from the previous frame's start to this one's.
    void addFrame(double frameMs, double sinceLastMs);
    // The text the overlay shows for these averages.
    [[nodiscard]] static std::string textFor(double framesPerSecond, double frameMs);

private:
    engine::Node* _node = nullptr;    // retained while shown
    engine::Label* _label = nullptr;  // child of _node
    double _workMs = 0.0;
    double _spanMs = 0.0;
    int _frames = 0;
};
