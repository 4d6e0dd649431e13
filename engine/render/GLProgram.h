#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/UniformValues.h"

namespace engine {

class GLRenderer;
class Texture2D;

// A shader program from GLSL ES 1.00 source. Vertices come in as a_position (design units),
// a_color and a_texCoord; u_MVPMatrix and u_texture are set by the renderer. Other uniforms set
// here are the program's defaults for every node that draws with it (they survive a new GL
// context); a node's own values (Sprite::getUniformValues) go on top of them, so sprites
// sharing one program can each draw with their own strength, colour or time. With a GL
// context current the sources compile at once and bad source fails init; without one (the
// null renderer) they compile at first use.
class GLProgram : public Ref {
public:
    // Null when a source is null or empty, or when it does not compile or link.
    [[nodiscard]] static GLProgram* createWithByteArrays(const char* vertexSource,
                                                         const char* fragmentSource);
    // Prefer createWithByteArrays(); a program made here has nothing to draw with.
    GLProgram() = default;
    ~GLProgram() override;

    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);

    void setUniformFloat(const std::string& name, float v);
    void setUniformVec2(const std::string& name, float x, float y);
    void setUniformVec3(const std::string& name, float x, float y, float z);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformInt(const std::string& name, int v);
    // Binds the texture to a unit above 0 (unit 0 is the node's own texture). Not retained: the
    // caller keeps it alive while the program draws with it.
    void setUniformTexture(const std::string& name, Texture2D* texture, int unit);
    [[nodiscard]] const UniformValues& getUniformDefaults() const { return _uniforms; }

    // Whether the linked program has an active uniform of this name; true for any name while
    // it has not been compiled (no context), as the uniform may well exist.
    [[nodiscard]] bool hasUniform(const std::string& name) const;
    [[nodiscard]] bool isCompiled() const { return _glName != 0; }

    [[nodiscard]] const std::string& getVertexSource() const { return _vertexSource; }
    [[nodiscard]] const std::string& getFragmentSource() const { return _fragmentSource; }

private:
    friend class GLRenderer;

    // Compiles and links in the current context; false with one log line on failure.
    bool compile();

    std::string _vertexSource;
    std::string _fragmentSource;
    UniformValues _uniforms;
    mutable std::map<std::string, bool> _activeUniforms;  // lookups cached per link
    // The renderer's bookkeeping for the current link: uniform locations by name, and the
    // names some node's values set that have no default (reset when the next draw lacks them).
    std::map<std::string, int> _locations;
    std::map<std::string, UniformValue::Type> _nodeOnly;

    uint32_t _glName = 0;
    uint64_t _glGeneration = 0;
    int _mvpLocation = -1;
    int _textureLocation = -1;
    bool _failed = false;
};

}  // namespace engine
