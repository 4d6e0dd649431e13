#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// What every generator gets: where to write and where the hand-written inputs are.
struct Context {
    std::filesystem::path outDir;   // the resources/ folder
    std::filesystem::path dataDir;  // tools/assetgen/data
};

// A generator writes one family of assets; false means it failed (and said why on stderr).
struct Generator {
    std::string name;
    std::function<bool(const Context&)> run;
};

std::vector<Generator>& generators();

// Registers a generator at start-up; use once per family, at namespace scope in a .cpp.
struct GeneratorRegistrar {
    GeneratorRegistrar(std::string name, std::function<bool(const Context&)> run) {
        generators().push_back({std::move(name), std::move(run)});
    }
};

}  // namespace assetgen
