/*
 * Writes a string to a file in binary mode, so line ends stay as given.
 */
#include "tools/assetgen/common/TextFile.h"

#include <cstdio>
#include <fstream>

namespace assetgen {

bool writeTextFile(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing before the check lets an error in the final flush count as a failure.
    out.close();
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
