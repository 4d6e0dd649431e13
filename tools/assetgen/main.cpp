/*
 * Command-line entry point that reads the options, creates the output folder and runs the
 * registered generators one after another. generators() holds the shared list, which must be
 * filled before main() sorts and walks it. A failed generator does not stop the rest but makes the
 * exit code 1; bad arguments give 2.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/assetgen/Generator.h"

namespace assetgen {

std::vector<Generator>& generators() {
    // Built on the first call, so the list is ready even when another file's static initialiser
    // asks for it first.
    static std::vector<Generator> all;
    return all;
}

}  // namespace assetgen

int main(int argc, char** argv) {
    assetgen::Context ctx;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        // An option without a value after it falls through to the usage message.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            ctx.outDir = argv[++i];
        } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            ctx.dataDir = argv[++i];
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s --out DIR --data DIR [--only NAME]\n", argv[0]);
            return 2;
        }
    }
    if (ctx.outDir.empty()) {
        std::fprintf(stderr, "assetgen: --out is required\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(ctx.outDir, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", ctx.outDir.c_str(),
                     ec.message().c_str());
        return 1;
    }

    // Run in name order so the output never depends on link order.
    auto& all = assetgen::generators();
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    int failed = 0;
    size_t done = 0;
    for (const auto& gen : all) {
        // Counts skipped generators too, so with --only the third of five still shows as [3/5].
        ++done;
        if (!only.empty() && gen.name != only) continue;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = gen.run(ctx);
        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "assetgen: [%zu/%zu] %s %s (%.1f s)\n", done, all.size(),
                     gen.name.c_str(), ok ? "done" : "FAILED", secs);
        if (!ok) ++failed;
    }
    return failed == 0 ? 0 : 1;
}
