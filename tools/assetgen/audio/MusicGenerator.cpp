#include <cstdio>
#include <fstream>
#include <future>

#include "tools/assetgen/Generator.h"
#include "tools/assetgen/audio/Composer.h"
#include "tools/assetgen/audio/Mp3Encoder.h"
#include "tools/assetgen/audio/SongRenderer.h"
#include "tools/assetgen/audio/Songs.h"

namespace assetgen::audio {
namespace {

// 128 kbit/s keeps the square waves' edges clean in mono at a modest size.
constexpr int kMusicKbps = 128;

bool writeSong(const Context& ctx, const SongStyle& style) {
    const Samples loop = renderSong(style, composeSong(style));
    std::vector<uint8_t> mp3;
    if (!encodeMp3(loop, kMusicKbps, mp3)) return false;
    const auto file = ctx.outDir / style.file;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

bool writeMusic(const Context& ctx) {
    // Each tune is independent of the others, so they render side by side.
    std::vector<std::future<bool>> jobs;
    for (const auto& style : songs()) {
        jobs.push_back(
            std::async(std::launch::async, [&ctx, &style] { return writeSong(ctx, style); }));
    }
    bool ok = true;
    for (auto& job : jobs) ok = job.get() && ok;
    return ok;
}

const GeneratorRegistrar registrar("music", writeMusic);

}  // namespace
}  // namespace assetgen::audio
