#pragma once

#include <string>

namespace engine {

class Texture2D;
struct ParticleConfig;

// Finds a particle system's texture: the embedded picture (base64 of a gzip-compressed PNG)
// when the description has one, else the named file beside the description. Cached in the
// texture cache; null with one log line when neither gives a picture.
struct ParticleTextureLoader {
    [[nodiscard]] static Texture2D* load(const ParticleConfig& config, const std::string& dirname);
};

}  // namespace engine
