#pragma once

#include <map>
#include <string>

namespace engine {

class GLProgram;

// Programs kept by name; the cache holds one reference to each. The standard programs are
// registered on first use of getInstance().
class GLProgramCache {
public:
    static constexpr const char* POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    static constexpr const char* POSITION_TEXTURE_COLOR_ALPHA_TEST =
        "ShaderPositionTextureColorAlphaTest";
    // The renderer's own, for untextured draws of the standard program.
    static constexpr const char* POSITION_COLOR = "ShaderPositionColor";

    static GLProgramCache& getInstance();

    // Replaces any program under the key; a null program removes the key.
    void addGLProgram(GLProgram* program, const std::string& key);
    // Null when absent.
    [[nodiscard]] GLProgram* getGLProgram(const std::string& key) const;
    void removeGLProgram(const std::string& key);
    // Releases everything but the standard programs (which are rebuilt from source).
    void removeAll();

    ~GLProgramCache();
    GLProgramCache(const GLProgramCache&) = delete;
    GLProgramCache& operator=(const GLProgramCache&) = delete;

private:
    GLProgramCache();
    void loadDefaults();

    std::map<std::string, GLProgram*> _programs;
};

}  // namespace engine
