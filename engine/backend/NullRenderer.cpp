/*
 * Copies each batch submitted during a recording into a list that stays readable after recording
 * stops, until the next start.
 */
#include "engine/backend/NullRenderer.h"

#include <utility>

namespace engine {

void NullRenderer::startRecording() {
    _recorded.clear();
    _recording = true;
}

void NullRenderer::submitBatch(const Batch& batch) {
    if (!_recording) return;
    RecordedDraw d;
    d.texture = batch.state.texture;
    d.blend = batch.state.blend;
    d.program = batch.state.program;
    d.nearest = batch.state.nearest;
    // A batch without uniforms leaves the record's default-constructed values.
    if (batch.state.uniforms) d.uniforms = *batch.state.uniforms;
    d.vertexCount = batch.vertexCount;
    d.indexCount = batch.indexCount;
    _recorded.push_back(std::move(d));
}

}  // namespace engine
