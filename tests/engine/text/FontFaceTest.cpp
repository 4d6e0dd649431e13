#include "engine/text/FontFace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/text/FontSource.h"
#include "engine/text/SystemTextStyle.h"
#include "engine/text/TextLayout.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

const std::string kFont = std::string(ZANDORIKS_RESOURCES_DIR) + "/fonts/NotoSansCJKjp-Regular.otf";

int mappingsOf(const std::string& path) {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);) {
        if (line.size() >= path.size() &&
            line.compare(line.size() - path.size(), path.size(), path) == 0) {
            ++count;
        }
    }
    return count;
}

int inkedPixels(const TextLayout& layout) {
    int w = 0, h = 0;
    int inked = 0;
    for (const uint8_t a : layout.rasterize(w, h)) inked += a > 128 ? 1 : 0;
    return inked;
}

// A face per size used to map the whole file once each: a language's texts in a dozen sizes
// kept a dozen copies of the CJK font resident.
TEST(FontFace, FacesOfOneFileAtEverySizeShareOneMapping) {
    std::vector<TextLayout> layouts;
    for (const float size : {12.f, 18.f, 24.f, 36.f, 48.f}) {
        SystemTextStyle style;
        style.fontName = kFont;
        style.fontSize = size;
        layouts.push_back(TextLayout::layoutSystemText("\u3042\u308a\u304c\u3068\u3046", style));
        EXPECT_FALSE(layouts.back().hasMissingGlyphs());
    }
    EXPECT_EQ(mappingsOf(kFont), 1);
    // Each face keeps its own size and draws from the shared bytes.
    EXPECT_GT(layouts[4].getContentSize().height, 3.f * layouts[0].getContentSize().height);
    EXPECT_GT(inkedPixels(layouts[4]), 4 * inkedPixels(layouts[1]));
    EXPECT_GT(inkedPixels(layouts[1]), 0);
}

// Faces no label holds are kept for the labels to come, until a change of language lets them go;
// a face still in use stays the very same face.
TEST(FontFace, IdleFacesStayUntilReleasedAndHeldOnesStay) {
    const FontSource source{kFont, 0};
    std::shared_ptr<FontFace> held = FontFace::get(source, 31);
    std::weak_ptr<FontFace> idle = FontFace::get(source, 33);
    ASSERT_TRUE(held);
    EXPECT_FALSE(idle.expired());
    EXPECT_EQ(FontFace::get(source, 33), idle.lock());

    FontFace::releaseIdle();
    EXPECT_TRUE(idle.expired());
    EXPECT_EQ(FontFace::get(source, 31), held);
    EXPECT_EQ(mappingsOf(kFont), 1);
}

TEST(FontFace, AMissingOrEmptyFileGivesNoFaceAndOneLine) {
    const std::string empty = std::string(ZANDORIKS_BINARY_DIR) + "/empty-font.ttf";
    std::ofstream(empty).close();
    for (const std::string& path : {std::string("/nonexistent/font.ttf"), empty}) {
        testsupport::LogCapture log;
        EXPECT_EQ(FontFace::get({path, 0}, 20), nullptr) << path;
        EXPECT_EQ(log.lines().size(), 1u) << path;
    }
}

}  // namespace
}  // namespace engine
