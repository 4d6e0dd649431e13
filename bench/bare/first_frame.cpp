// The reference for the start-up benchmark: the least a program on SDL2 and EGL does for the
// first frame the game's host shows: SDL comes up, EGL makes a 1080x1920 offscreen frame, the
// PNG named on the command line is read from disk into a texture, the frame is cleared and the
// picture drawn on one blended quad, fitted to the frame as the splash is, and finished; the
// moment is printed as the host prints its own first frame. Sound is no part of a first frame
// (the host opens it off the main thread).
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// Returns a display that is already initialised, or EGL_NO_DISPLAY. Mesa's surfaceless platform is
// tried first because it needs no window system; if it is absent or fails to initialise, the
// default display is tried.
EGLDisplay openDisplay() {
    const char* exts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // Querying without a display lists the client extensions; an EGL that does not support this
    // returns null, hence the check.
    if (exts && std::strstr(exts, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay d =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
        }
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

// Decodes the file to tightly packed 8-bit RGBA with the top row first. The sizes are written only
// on success.
bool readPng(const char* path, std::vector<unsigned char>& rgba, int& w, int& h) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    // The format has to be set before PNG_IMAGE_SIZE, which depends on it: 1080x1920 in RGBA needs
    // 8,294,400 bytes.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return false;
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PICTURE.png\n", argv[0]);
        return 2;
    }
    // Zero starts no subsystem. A failure is only reported, because the drawing below goes through
    // EGL and not SDL.
    if (SDL_Init(0) != 0) std::fprintf(stderr, "bare: SDL: %s\n", SDL_GetError());
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_ES_API)) return 1;
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES2_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed and still match no configuration, so the count is checked too.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) return 1;
    const EGLint surfaceAttribs[] = {EGL_WIDTH, kWidth, EGL_HEIGHT, kHeight, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
    // Without this attribute EGL would create an ES 1 context, which has no shaders.
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display, surface, surface, context))
        return 1;

    std::vector<unsigned char> pixels;
    int w = 0, h = 0;
    if (!readPng(argv[1], pixels, w, h) || w <= 0 || h <= 0) {
        std::fprintf(stderr, "bare: cannot read %s\n", argv[1]);
        return 1;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps, and with only level 0 uploaded the texture
    // would be incomplete and sample as black. Clamping is likewise needed in ES 2 for sizes that
    // are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Four bytes per pixel keep every row a multiple of 4 bytes, which suits the default unpack
    // alignment at any width.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    const char* vs =
        "attribute vec2 p; attribute vec2 t; varying vec2 v;"
        "void main() { v = t; gl_Position = vec4(p, 0.0, 1.0); }";
    const char* fs =
        "precision mediump float; uniform sampler2D s; varying vec2 v;"
        "void main() { gl_FragColor = texture2D(s, v); }";
    GLuint program = glCreateProgram();
    for (auto [type, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        glAttachShader(program, s);
    }
    // Locations bound by name take effect at the next link, so these calls must come before it.
    // The numbers 0 and 1 are used again for the vertex arrays.
    glBindAttribLocation(program, 0, "p");
    glBindAttribLocation(program, 1, "t");
    glLinkProgram(program);
    glUseProgram(program);
    // Sets the uniform on the program in use, so it must follow glUseProgram; 0 is the default
    // texture unit, where the picture was bound.
    glUniform1i(glGetUniformLocation(program, "s"), 0);

    // Fitted whole and centred, as the splash is.
    const float scale = std::min(static_cast<float>(kWidth) / static_cast<float>(w),
                                 static_cast<float>(kHeight) / static_cast<float>(h));
    // Half extents in clip space, where 1 reaches the frame's edge. A 1000x1000 picture gets scale
    // min(1.08, 1.92) = 1.08, so x = 1 and y = 1080 / 1920 = 0.5625.
    const float x = scale * static_cast<float>(w) / kWidth;
    const float y = scale * static_cast<float>(h) / kHeight;
    // Each vertex is x, y and then its texture coordinates, in triangle strip order. The top
    // corners use 0 as their second texture coordinate because the picture's top row was uploaded
    // first.
    const GLfloat quad[] = {-x, -y, 0.f, 1.f, x, -y, 1.f, 1.f, -x, y, 0.f, 0.f, x, y, 1.f, 0.f};
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.1f, 0.1f, 0.1f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // No buffer is bound, so these are addresses in client memory and quad must live until the
    // draw call. The stride is 16 bytes, with the texture coordinates 2 floats in.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), quad);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), quad + 2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Waits until the drawing is complete; without it the time would only show when the commands
    // had been queued.
    glFinish();
    // This is a reading of the steady clock, not a duration, so the start time must be taken on
    // the same clock and subtracted by the reader.
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "bare: first frame drawn at %.6f s (monotonic)\n", now);
    // Deleting the texture needs the context to be current, so it comes before the context is
    // detached and the display shut down.
    glDeleteTextures(1, &texture);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglTerminate(display);
    SDL_Quit();
    return 0;
}
