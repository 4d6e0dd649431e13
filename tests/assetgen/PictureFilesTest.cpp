// The stand-alone pictures: splash images and help pages decode at the sizes the screens lay
// out, and the generator writes the same bytes every time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/assetgen/AssetFiles.h"

namespace assetgen_test {
namespace {

// Checks pictures for fixed sizes, an opaque centre, distinct help pages and repeatable output.
// The first two tests decode files already in the resources folder. The last runs the generator
// tool four times, one part at a time, into a temporary folder and compares sample files byte for
// byte with those in the resources folder, so it needs both the tool and the built resources.
struct Picture {
    const char* path;
    int width;
    int height;
};

TEST(PictureFilesTest, DecodeAtTheirLayoutSizes) {
    const Picture pictures[] = {{"Default@2x.png", 640, 960},   {"Default@2x~ipad.png", 1536, 2048},
                                {"image/help_0.png", 460, 610}, {"image/help_1.png", 460, 610},
                                {"image/help_2.png", 460, 610}, {"image/help_3.png", 460, 610}};
    for (const auto& p : pictures) {
        const auto image = decodePng(resourcesDir() / p.path);
        ASSERT_TRUE(image) << p.path << " does not decode";
        EXPECT_EQ(image->width, p.width) << p.path;
        EXPECT_EQ(image->height, p.height) << p.path;
        // Opaque at the centre: these are full pictures, not sprites.
        EXPECT_EQ(image->at(p.width / 2, p.height / 2)[3], 255) << p.path;
    }
}

TEST(PictureFilesTest, HelpPagesShowDifferentScenes) {
    std::vector<std::vector<uint8_t>> pages;
    for (int i = 0; i < 4; ++i) {
        const auto image =
            decodePng(resourcesDir() / "image" / ("help_" + std::to_string(i) + ".png"));
        ASSERT_TRUE(image);
        // Compares with all earlier pages, six pairs for four pages; checking neighbours alone
        // would miss page 3 repeating page 0.
        for (const auto& earlier : pages)
            EXPECT_NE(earlier, image->rgba) << "help_" << i << " repeats a page";
        pages.push_back(image->rgba);
    }
}

// Regenerating into a fresh folder must give byte-identical files (no clocks, no unseeded
// randomness, no unstable ordering).
TEST(PictureFilesTest, GeneratorIsDeterministic) {
#ifdef ZANDORIKS_ASSETGEN
    const std::filesystem::path tool = ZANDORIKS_ASSETGEN;
#else
    const std::filesystem::path tool =
        std::filesystem::path(ZANDORIKS_BINARY_DIR) / "tools" / "assetgen" / "zandoriks_assetgen";
#endif
    ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
    // The process id keeps test processes that run at the same time out of each other's output.
    const auto out =
        std::filesystem::temp_directory_path() / ("zandoriks-art-" + std::to_string(::getpid()));
    // Process ids get reused, so leftovers are cleared first; a stale file could otherwise stand
    // in for one the generator did not write.
    std::filesystem::remove_all(out);
    const char* files[] = {"image/img_game.plist",        "image/img_game.png",
                           "fonts/PT_Caption.fnt",        "fonts/PT_Caption.png",
                           "particle/back_effect5.plist", "image/help_2.png"};
    for (const char* generator : {"art-atlas", "art-font", "art-particles", "art-help"}) {
        // The data folder is given as a relative path, so the result depends on the test's working
        // directory. The quotes keep paths with spaces in one piece.
        const std::string command = "\"" + tool.string() + "\" --data . --only " + generator +
                                    " --out \"" + (out / "resources").string() + "\" 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    for (const char* file : files) {
        const auto fresh = readText(out / "resources" / file);
        const auto built = readText(resourcesDir() / file);
        ASSERT_TRUE(fresh && built) << file;
        EXPECT_TRUE(*fresh == *built) << file << " differs between two runs";
    }
    std::filesystem::remove_all(out);
}

}  // namespace
}  // namespace assetgen_test
