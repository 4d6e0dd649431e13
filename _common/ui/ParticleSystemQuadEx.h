#pragma once

#include <map>
#include <string>

#include "engine/io/Value.h"
#include "engine/scene/ParticleSystemQuad.h"

// The particle system every effect is made with. Each description file is read and parsed
// once per run and kept, so effects made per destroyed block cost no file reads. Systems with
// a finite duration remove themselves when done; endless ones stay.
class ParticleSystemQuadEx : public engine::ParticleSystemQuad {
public:
    // Parsed files by full path; only grows.
    static std::map<std::string, engine::Value> _mapFile2Dic;

    static ParticleSystemQuadEx* create(const std::string& fileName);
    bool initWithFile(const std::string& fileName);

    [[nodiscard]] const std::string& getPlistFile() const { return _plistFile; }
    // The folder textures are looked up in: the name up to its last "/", or "".
    [[nodiscard]] static std::string textureFolderOf(const std::string& fileName);

private:
    std::string _plistFile;
};
