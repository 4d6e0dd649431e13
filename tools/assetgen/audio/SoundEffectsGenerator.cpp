/*
 * Registers a generator that renders each sound effect and writes it below the output folder.
 */
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/audio/SoundEffects.h"
#include "tools/assetgen/audio/WavFile.h"

namespace assetgen::audio {
namespace {

bool writeSoundEffects(const Context& ctx) {
    bool ok = true;
    for (const auto& effect : soundEffects()) {
        // Writing comes before "&& ok", so one failure skips no later effect.
        ok = writeWav16(ctx.outDir / effect.file, effect.render()) && ok;
    }
    return ok;
}

const GeneratorRegistrar registrar("sound_effects", writeSoundEffects);

}  // namespace
}  // namespace assetgen::audio
