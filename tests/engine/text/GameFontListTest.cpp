/*
 * Turns a font list text into per-weight path lists, each name prefixed with the given directory.
 */
#include "engine/text/GameFontList.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GameFontList, ReadsTheWeightsInFallbackOrderAndSkipsWhatTheBuildNeverWrites) {
    // Entries holding a slash, such as sub/Other.ttf, drop out while the plain names around them
    // stay.
    const GameFontList list = GameFontList::parse(
        "# a note\n"
        "regular Sans.ttf SansCJK.otf\n"
        "\n"
        "bold Sans-Bold.ttf ../../etc/passwd sub/Other.ttf\n"
        "italic Sans-Italic.ttf\n",
        "/res/fonts/");
    EXPECT_EQ(list.regular,
              (std::vector<std::string>{"/res/fonts/Sans.ttf", "/res/fonts/SansCJK.otf"}));
    EXPECT_EQ(list.bold, (std::vector<std::string>{"/res/fonts/Sans-Bold.ttf"}));
    EXPECT_TRUE(GameFontList::parse("# nothing\n", "/x/").empty());
}

}  // namespace
}  // namespace engine
