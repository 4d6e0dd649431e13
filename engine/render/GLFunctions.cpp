/*
 * Holds the process-wide table of GL entry points that gl() hands out. loadGLFunctions fills a
 * local table and publishes it only once the required functions were found, so a failed load
 * leaves the previous table in place. Unloading empties the table but keeps the generation, which
 * moves on only with the next successful load.
 */
#include "engine/render/GLFunctions.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
GLFunctions g_functions;
bool g_loaded = false;
// Zero until the first load makes it 1, so an object holding generation 0 matches no loaded
// context.
uint64_t g_generation = 0;
}  // namespace

bool loadGLFunctions(GLProcLoader loader, bool desktopCore) {
    GLFunctions table;
    table.desktopCore = desktopCore;
    const char* missing = nullptr;
#define ENGINE_GL_LOAD(type, name)                           \
    table.name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!table.name && !missing) missing = "gl" #name;
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    if (desktopCore) {
        table.GenVertexArrays =
            reinterpret_cast<PFNENGINEGENVERTEXARRAYSPROC>(loader("glGenVertexArrays"));
        table.BindVertexArray =
            reinterpret_cast<PFNENGINEBINDVERTEXARRAYPROC>(loader("glBindVertexArray"));
        table.DeleteVertexArrays =
            reinterpret_cast<PFNENGINEDELETEVERTEXARRAYSPROC>(loader("glDeleteVertexArrays"));
        if (!table.GenVertexArrays || !table.BindVertexArray) missing = "glBindVertexArray";
    }
    if (missing) {
        logError("gl: the context lacks %s; rendering is off", missing);
        return false;
    }
    g_functions = table;
    g_loaded = true;
    ++g_generation;
    return true;
}

void unloadGLFunctions() {
    g_functions = GLFunctions{};
    g_loaded = false;
}

const GLFunctions& gl() {
    return g_functions;
}

bool glLoaded() {
    return g_loaded;
}

uint64_t glContextGeneration() {
    return g_generation;
}

void checkGLError(const char* what, const char* file, int line) {
    if (!g_loaded) return;
    // GL can hold several error flags and each GetError call clears one, so the loop runs until
    // none is left.
    for (GLenum err = g_functions.GetError(); err != GL_NO_ERROR; err = g_functions.GetError()) {
        logError("gl: error 0x%04x after %s (%s:%d)", err, what, file, line);
    }
}

}  // namespace engine
