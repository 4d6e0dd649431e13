/*
 * Caches shader programs under a text key made from the addresses of the two sources and a number.
 * A request either finds the key or builds, retains and stores a program, and that reference lasts
 * until releaseAll().
 */
#include "_common/ui/GLProgramManager.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"

std::string GLProgramManager::makeKey(const void* vertexSource, const void* fragmentSource,
                                      unsigned int number) {
    // Two hex digits per byte. With 64-bit pointers the text needs at most 16 + 16 + 2 bars + 10
    // digits + the end mark = 45 of the 48 bytes.
    constexpr int kDigits = static_cast<int>(sizeof(uintptr_t) * 2);
    char key[2 * kDigits + 16];
    std::snprintf(key, sizeof key, "%0*" PRIXPTR "|%0*" PRIXPTR "|%u", kDigits,
                  reinterpret_cast<uintptr_t>(vertexSource), kDigits,
                  reinterpret_cast<uintptr_t>(fragmentSource), number);
    return key;
}

engine::GLProgram* GLProgramManager::createWithByteArrays(const char* vertexSource,
                                                          const char* fragmentSource,
                                                          unsigned int number) {
    if (!vertexSource || !fragmentSource) {
        engine::logError("program manager: a program needs a vertex and a fragment source");
        return nullptr;
    }
    const std::string key = makeKey(vertexSource, fragmentSource, number);
    if (auto it = _programs.find(key); it != _programs.end()) return it->second;
    engine::GLProgram* program =
        engine::GLProgram::createWithByteArrays(vertexSource, fragmentSource);
    if (!program) return nullptr;  // the program has logged why
    // The map's own reference, paired with the release in releaseAll(). Callers get a plain
    // pointer and must retain it to keep it beyond that.
    program->retain();
    _programs.emplace(key, program);
    return program;
}

void GLProgramManager::releaseAll() {
    for (auto& [key, program] : _programs) program->release();
    _programs.clear();
}
