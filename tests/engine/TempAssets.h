/*
 * Gives a test its own temporary folder for asset files and makes it visible to FileUtils while
 * the object lives. The constructor remembers the search paths before adding the folder, and the
 * destructor restores them and deletes it.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/math/Color.h"

namespace engine::test {

// A scratch folder on the search paths for pictures, plists and fonts a test writes itself;
// removed with the object.
class TempAssets {
public:
    TempAssets() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "zandoriks-assets-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable string, and creates the
        // folder under that unique name.
        if (char* made = mkdtemp(tmpl.data())) _dir = made;
        _savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->addSearchPath(_dir, true);
    }
    ~TempAssets() {
        FileUtils::getInstance()->setSearchPaths(_savedPaths);
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    // A copy would restore the paths and delete the folder while the other object still used it.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    [[nodiscard]] std::string path(const std::string& name) const { return _dir + "/" + name; }

    void writeText(const std::string& name, const std::string& text) const {
        // The name may contain subfolders, such as "a/b.plist"; these are made first.
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        std::ofstream(path(name), std::ios::binary) << text;
    }

    // A picture whose pixel (x, y) from the top-left is colorAt(x, y).
    template <typename F>
    bool writePng(const std::string& name, int w, int h, F colorAt) const {
        std::vector<uint8_t> rgba;
        rgba.reserve(static_cast<size_t>(w * h * 4));
        // Rows run from the top and pixels from the left, matching the order colorAt is described
        // in.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Color4B c = colorAt(x, y);
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        }
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        Image img;
        return img.initWithRgba(static_cast<uint32_t>(w), static_cast<uint32_t>(h),
                                std::move(rgba)) &&
               img.saveToFile(path(name));
    }

private:
    std::string _dir;
    std::vector<std::string> _savedPaths;
};

}  // namespace engine::test
