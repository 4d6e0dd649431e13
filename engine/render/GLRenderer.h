#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class GLProgram;

// The OpenGL ES 2 renderer. Needs a current context with the GL table loaded (the backends do
// both) and draws into the framebuffer the backend names as the screen.
class GLRenderer : public Renderer {
public:
    // screenFramebuffer: 0 for a window's own, or the backend's offscreen framebuffer.
    explicit GLRenderer(uint32_t screenFramebuffer);
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // False when GL was not loaded or the standard program does not build.
    [[nodiscard]] bool isReady() const { return _ready; }

    void beginFrame() override;
    void endFrame() override;
    void serviceUploads() override;
    bool readPixels(int x, int y, int width, int height, std::vector<uint8_t>& out) override;
    [[nodiscard]] bool hasPixels() const override { return _ready; }
    [[nodiscard]] uint64_t getContextGeneration() const override;

protected:
    void submitBatch(const Batch& batch) override;
    void applyStencil(const std::vector<StencilLevel>& levels) override;
    void applyRenderTarget(Texture2D* target, const Color4F* clearColor) override;
    void clearScreen() override;
    bool capture(const std::string& path) override;

private:
    // `nearest`: sample this texture's nearest texel for the coming draw, whatever its own
    // filtering.
    bool bindTexture(Texture2D* texture, int unit, bool nearest = false);
    void applyFilter(Texture2D& texture, bool linear);
    // Uploads the bands that have arrived (with `toTheEnd`, all of them, waiting for the
    // decoder), making the texture's storage first. Leaves the texture bound to unit 0.
    void uploadBands(Texture2D* texture, bool toTheEnd);
    // Forgets the names of a lost context and makes the texture's name; true when it is new.
    bool ensureTextureName(Texture2D& texture);
    bool prepareTarget(Texture2D* target);
    GLProgram* useProgram(GLProgram* requested, const UniformValues* nodeValues);
    // The program's defaults, with the node's values in place of any of the same name.
    void applyUniforms(GLProgram& program, const UniformValues* nodeValues);
    void applyUniform(GLProgram& program, const std::string& name, const UniformValue& value);
    void applyScissor(const std::vector<StencilLevel>& levels);
    void setProjection(float width, float height);
    void resetState();

    uint32_t _screenFramebuffer = 0;
    uint32_t _vertexBuffer = 0;
    uint32_t _indexBuffer = 0;
    uint32_t _vertexArray = 0;
    uint32_t _whiteTexture = 0;
    bool _ready = false;

    float _projection[16] = {};
    uint64_t _projectionSerial = 1;
    // Cached GL state, to skip redundant calls between batches.
    uint32_t _boundProgram = 0;
    uint64_t _programProjectionSerial = 0;
    uint32_t _boundTexture = 0;
    BlendFunc _blend{0xFFFFFFFFu, 0xFFFFFFFFu};
    Texture2D* _currentTarget = nullptr;
    std::vector<StencilLevel> _stencilLevels;  // the open levels that use stencil bits
    std::vector<StencilLevel> _openLevels;     // all open levels, for the scissor box
};

}  // namespace engine
