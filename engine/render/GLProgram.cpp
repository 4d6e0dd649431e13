/*
 * Builds a GL program from vertex and fragment source and ties it to the context generation it was
 * linked in. Init stores the sources and compiles at once if GL is loaded; otherwise compile()
 * does the work when the renderer first asks for the program, and again after a context change.
 * Uniform setters write only to a CPU-side table, so the defaults outlive the GL object, and
 * GLRenderer::applyUniforms sends them.
 */
#include "engine/render/GLProgram.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/GLObjectGraveyard.h"

namespace engine {

namespace {

// Desktop core profiles speak GLSL 1.50: map the ES 1.00 words onto it.
std::string toDesktop(const std::string& source, bool vertex) {
    // GLSL wants #version ahead of all other code, so the header goes in front of the body and the
    // source must not carry a #version line itself.
    std::string out = "#version 150\n";
    out += vertex ? "#define attribute in\n#define varying out\n"
                  : "#define varying in\nout vec4 engineFragColor;\n";
    out += "#define texture2D texture\n#define lowp\n#define mediump\n#define highp\n";
    std::string body = source;
    // With highp and its kin defined as nothing, a precision statement would shrink to "precision
    // float;", which does not parse, so it is cut out whole. The match is by exact text.
    for (const char* word :
         {"precision lowp float;", "precision mediump float;", "precision highp float;"}) {
        for (size_t at = body.find(word); at != std::string::npos; at = body.find(word)) {
            body.erase(at, std::char_traits<char>::length(word));
        }
    }
    const std::string frag = "gl_FragColor";
    // The search resumes where the replacement was made; it ends because the new name does not
    // contain the old one.
    for (size_t at = body.find(frag); at != std::string::npos; at = body.find(frag, at)) {
        body.replace(at, frag.size(), "engineFragColor");
    }
    return out + body;
}

// Returns a shader the caller must delete, or 0 after logging the compiler's message.
GLuint compileShader(GLenum type, const std::string& source) {
    const GLFunctions& f = gl();
    const std::string text = f.desktopCore ? toDesktop(source, type == GL_VERTEX_SHADER) : source;
    GLuint shader = f.CreateShader(type);
    const char* src = text.c_str();
    f.ShaderSource(shader, 1, &src, nullptr);
    f.CompileShader(shader);
    GLint ok = GL_FALSE;
    f.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint len = 0;
        f.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so log.data() is a valid empty string when the driver reports
        // no log.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
        f.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        logError("shader: %s shader does not compile: %s",
                 type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
        f.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    return createWith<GLProgram>(
        [&](GLProgram* p) { return p->initWithByteArrays(vertexSource, fragmentSource); });
}

// No context may be current here, so the name is left with its generation for
// GLRenderer::clearScreen to collect.
GLProgram::~GLProgram() {
    GLObjectGraveyard::bury(GLObjectGraveyard::Kind::Program, _glName, _glGeneration);
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    if (!vertexSource || !fragmentSource || !*vertexSource || !*fragmentSource) {
        logError("shader: a program needs both a vertex and a fragment source");
        return false;
    }
    _vertexSource = vertexSource;
    _fragmentSource = fragmentSource;
    // Without GL, success means only that both sources are non-empty; errors in them show at the
    // first compile().
    if (glLoaded()) return compile();
    return true;
}

bool GLProgram::compile() {
    const GLFunctions& f = gl();
    if (_glName != 0 && _glGeneration == glContextGeneration()) return true;
    // The old name is dropped, not deleted, as its context is gone. Locations and uniform values
    // belong to one link, so what was cached for them goes too.
    _glName = 0;
    _activeUniforms.clear();
    _locations.clear();
    _nodeOnly.clear();

    const GLuint vs = compileShader(GL_VERTEX_SHADER, _vertexSource);
    const GLuint fs = vs ? compileShader(GL_FRAGMENT_SHADER, _fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) f.DeleteShader(vs);
        _failed = true;
        return false;
    }
    GLuint program = f.CreateProgram();
    f.AttachShader(program, vs);
    f.AttachShader(program, fs);
    // Locations must be bound before linking to take effect, and must equal the attribute
    // constants in GLRenderer.cpp.
    f.BindAttribLocation(program, 0, "a_position");
    f.BindAttribLocation(program, 1, "a_color");
    f.BindAttribLocation(program, 2, "a_texCoord");
    f.LinkProgram(program);
    // Attached shaders are only marked for deletion and go when the program does.
    f.DeleteShader(vs);
    f.DeleteShader(fs);
    GLint ok = GL_FALSE;
    f.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        f.GetProgramInfoLog(program, sizeof log, nullptr, log);
        logError("shader: program does not link: %s", log);
        f.DeleteProgram(program);
        _failed = true;
        return false;
    }
    _glName = program;
    _glGeneration = glContextGeneration();
    _failed = false;
    // -1 when the shader does not use the uniform; useProgram then skips it.
    _mvpLocation = f.GetUniformLocation(program, "u_MVPMatrix");
    _textureLocation = f.GetUniformLocation(program, "u_texture");
    ENGINE_GL_CHECK("linking a program");
    return true;
}

bool GLProgram::hasUniform(const std::string& name) const {
    if (_glName == 0) return true;
    auto it = _activeUniforms.find(name);
    if (it != _activeUniforms.end()) return it->second;
    const bool active = gl().GetUniformLocation(_glName, name.c_str()) >= 0;
    _activeUniforms[name] = active;
    return active;
}

void GLProgram::setUniformFloat(const std::string& name, float v) {
    _uniforms.setFloat(name, v);
}
void GLProgram::setUniformVec2(const std::string& name, float x, float y) {
    _uniforms.setVec2(name, x, y);
}
void GLProgram::setUniformVec3(const std::string& name, float x, float y, float z) {
    _uniforms.setVec3(name, x, y, z);
}
void GLProgram::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    _uniforms.setVec4(name, x, y, z, w);
}
void GLProgram::setUniformInt(const std::string& name, int v) {
    _uniforms.setInt(name, v);
}
void GLProgram::setUniformTexture(const std::string& name, Texture2D* texture, int unit) {
    _uniforms.setTexture(name, texture, unit);
}

}  // namespace engine
