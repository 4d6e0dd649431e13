#pragma once

#include <vector>

#include "engine/backend/RecordedDraw.h"
#include "engine/render/Renderer.h"

namespace engine {

// Batches and counts like a GL renderer but touches no GPU: logic tests and --no-render runs
// build and "draw" whole scenes with it. Captures report failure. While recording, it keeps
// each draw call it would have made, so tests can see what a GL renderer would be asked.
class NullRenderer : public Renderer {
public:
    NullRenderer() = default;

    // Starts a new recording (dropping the last one); off at creation.
    void startRecording();
    void stopRecording() { _recording = false; }
    [[nodiscard]] const std::vector<RecordedDraw>& getRecordedDraws() const { return _recorded; }

protected:
    void submitBatch(const Batch& batch) override;

private:
    bool _recording = false;
    std::vector<RecordedDraw> _recorded;
};

}  // namespace engine
