/*
 * Keeps shader programs under string keys in one shared instance, which fills itself with three
 * standard programs when it is constructed. Replacing and removing both go through addGLProgram,
 * so they share one order of retain and release. Lookups return the stored pointer without an
 * extra retain, so a caller that keeps it longer than the entry lives must take its own reference.
 */
#include "engine/render/GLProgramCache.h"

#include "engine/render/GLProgram.h"
#include "engine/render/ShaderSources.h"

namespace engine {

GLProgramCache& GLProgramCache::getInstance() {
    static GLProgramCache cache;
    return cache;
}

GLProgramCache::GLProgramCache() {
    loadDefaults();
}

GLProgramCache::~GLProgramCache() {
    for (auto& [key, program] : _programs) program->release();
}

void GLProgramCache::loadDefaults() {
    if (!_programs.count(POSITION_TEXTURE_COLOR)) {
        addGLProgram(GLProgram::createWithByteArrays(ShaderSources::positionTextureColorVert,
                                                     ShaderSources::positionTextureColorFrag),
                     POSITION_TEXTURE_COLOR);
    }
    if (!_programs.count(POSITION_TEXTURE_COLOR_ALPHA_TEST)) {
        addGLProgram(
            GLProgram::createWithByteArrays(ShaderSources::positionTextureColorVert,
                                            ShaderSources::positionTextureColorAlphaTestFrag),
            POSITION_TEXTURE_COLOR_ALPHA_TEST);
    }
    // Built with the textured programs' vertex shader, so it accepts the same vertex layout and
    // differs only in its fragments.
    if (!_programs.count(POSITION_COLOR)) {
        addGLProgram(GLProgram::createWithByteArrays(ShaderSources::positionTextureColorVert,
                                                     ShaderSources::positionColorFrag),
                     POSITION_COLOR);
    }
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    // Retained before the old entry is released: adding a program again under its own key could
    // otherwise drop its last reference.
    if (program) program->retain();
    auto it = _programs.find(key);
    if (it != _programs.end()) {
        it->second->release();
        _programs.erase(it);
    }
    if (program) _programs[key] = program;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) const {
    auto it = _programs.find(key);
    return it == _programs.end() ? nullptr : it->second;
}

void GLProgramCache::removeGLProgram(const std::string& key) {
    addGLProgram(nullptr, key);
}

void GLProgramCache::removeAll() {
    // Erasing returns the next iterator, so the loop advances by hand only past the entries it
    // keeps.
    for (auto it = _programs.begin(); it != _programs.end();) {
        if (it->first == POSITION_TEXTURE_COLOR || it->first == POSITION_TEXTURE_COLOR_ALPHA_TEST ||
            it->first == POSITION_COLOR) {
            ++it;
            continue;
        }
        it->second->release();
        it = _programs.erase(it);
    }
}

}  // namespace engine
