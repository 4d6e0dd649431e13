/*
 * Looks up an effect's shader program by prefix and name, and compiles and caches it when it is
 * missing.
 */
#include "_common/ui/ShaderProgramFor.h"

#include "_common/ui/ShaderEffectSources.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"

engine::GLProgram* shaderProgramFor(const std::string& prefix, ShaderEffect effect) {
    const std::string key = prefix + ShaderEffectSources::name(effect);
    engine::GLProgramCache& cache = engine::GLProgramCache::getInstance();
    if (engine::GLProgram* p = cache.getGLProgram(key)) return p;
    engine::GLProgram* p = engine::GLProgram::createWithByteArrays(
        ShaderEffectSources::vertex(), ShaderEffectSources::fragment(effect));
    // Only a program that was built is kept, so a failed one is compiled again on the next call.
    if (p) cache.addGLProgram(p, key);
    return p;
}
