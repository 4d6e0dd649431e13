#pragma once

#include <string>

#include "_common/ui/ShaderEffect.h"

namespace engine {
class GLProgram;
}

// The program of an effect from the engine's program cache under `prefix` + its name
// ("ShaderType::Grayscale"), built from the standard vertex stage and the effect's fragment
// and added on first use. Null (logged) when it does not build.
engine::GLProgram* shaderProgramFor(const std::string& prefix, ShaderEffect effect);
