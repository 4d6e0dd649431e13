// The game's sprite sheet: every frame the game asks for is there, inside the sheet, apart from
// the others, and tinted frames are drawn in white and greys.
#include <gtest/gtest.h>

#include <cmath>

#include <cstdio>

#include <sstream>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/assetgen/AssetFiles.h"

namespace assetgen_test {
namespace {

// Frames named by the screens, the play field and the effects.
const std::vector<std::string> kScreenFrames = {"circle_64",        "block3",
                                                "block_over",       "bar_8_40",
                                                "round_box_16_40",  "round_box_16_40_h",
                                                "round_edge_16_44", "round40_white_box",
                                                "white_3x3",        "box_11",
                                                "white_circle",     "circle_100",
                                                "round_edge",       "timer_guage",
                                                "result_guage",     "retry_icon",
                                                "btn_back",         "btn_close",
                                                "btn_option",       "btn_rank",
                                                "btn_share",        "btn_skin",
                                                "btn_upgrade",      "icon_star",
                                                "indicator",        "popup_inbox2",
                                                "new_mark",         "game_title",
                                                "game_title_park",  "best_mark",
                                                "tutorial_arrow",   "tutorial_hand",
                                                "video_clip",       "magnet_mode",
                                                "booster_mode",     "snake_rm1",
                                                "snake_rm2",        "snake_rm3",
                                                "snake_rm4",        "snake_rm5",
                                                "item_magnet",      "item_snake",
                                                "item_bomb",        "item_allfood",
                                                "item_booster",     "item_jewel2",
                                                "item_x2",          "shape1",
                                                "shape2",           "shape3",
                                                "shape4",           "shape5"};

// Skin picture families: head pictures 0..count-1 and, for the families used by the kinds whose
// bodies differ from the head, the body picture 99.
struct Family {
    // Stem of the frame names: "car" with a count of 7 and a body gives car_0 to car_6 and car_99.
    const char* name;
    int count;
    bool body;
};
// Both the presence test and the colour test walk this table. A family added here must therefore
// be in the sheet, and its numbered pictures must be coloured and differ from each other unless
// the colour test lists the family as tinted.
const std::vector<Family> kFamilies = {
    {"car", 7, true},     {"imoticon", 8, true}, {"bill_ball", 7, true},   {"cat", 10, false},
    {"ball", 6, false},   {"flag", 10, false},   {"foot", 9, false},       {"planet", 8, false},
    {"wheel", 10, false}, {"fruit", 9, false},   {"balloon", 6, true},     {"rocket", 8, true},
    {"ufo", 8, true},     {"airplane", 7, true}, {"butterfly", 10, false}, {"fish2", 9, true},
    {"skirt", 6, false},  {"animal", 10, false}, {"food", 9, false},       {"shirt", 8, false},
    {"cap", 8, false},    {"flower", 7, true},   {"umbrella", 7, true},    {"hand", 5, true},
    {"face", 7, false},   {"jewel", 9, false},   {"water", 5, true},       {"vessel", 6, true},
    {"hotdog", 7, true}};

// Families whose frames are name_<picture>_<piece>.
struct PieceFamily {
    const char* name;
    int pictures;
    int pieces;
};
// Both numbers count from zero: "fish" with 3 pictures of 3 pieces gives nine frames, fish_0_0 to
// fish_2_2.
const std::vector<PieceFamily> kPieceFamilies = {{"fish", 3, 3}, {"pen", 9, 2}, {"paint", 5, 2}};

std::vector<std::string> familyFrames() {
    std::vector<std::string> names;
    for (const auto& f : kFamilies) {
        for (int v = 0; v < f.count; ++v)
            names.push_back(std::string(f.name) + "_" + std::to_string(v));
        if (f.body) names.push_back(std::string(f.name) + "_99");
    }
    for (const auto& f : kPieceFamilies) {
        for (int p = 0; p < f.pictures; ++p) {
            for (int k = 0; k < f.pieces; ++k) {
                names.push_back(std::string(f.name) + "_" + std::to_string(p) + "_" +
                                std::to_string(k));
            }
        }
    }
    return names;
}

// Frames the game colours with setColor: they must be white and greys so the tint shows true.
std::vector<std::string> tintedFrames() {
    // The bodies of balloon, umbrella and vessel are tinted although their numbered pictures have
    // colours of their own, so they are listed here by full name.
    std::vector<std::string> names = {
        "circle_64",       "white_circle",     "circle_100",        "block3",    "bar_8_40",
        "round_box_16_40", "round_edge_16_44", "round40_white_box", "white_3x3", "box_11",
        "round_edge",      "timer_guage",      "result_guage",      "btn_close", "balloon_99",
        "umbrella_99",     "vessel_99"};
    // The bounds of these loops repeat the counts in the tables above (9 for foot, 10 for wheel, 3
    // by 3 for fish) and have to change with them.
    for (int i = 1; i <= 5; ++i) names.push_back("shape" + std::to_string(i));
    for (int v = 0; v < 9; ++v) names.push_back("foot_" + std::to_string(v));
    for (int v = 0; v < 10; ++v) names.push_back("wheel_" + std::to_string(v));
    for (int p = 0; p < 3; ++p) {
        for (int k = 0; k < 3; ++k)
            names.push_back("fish_" + std::to_string(p) + "_" + std::to_string(k));
    }
    return names;
}

// Parses the plist and decodes the sheet once for the whole suite and shares both through static
// members. The tests only read them, so they do not depend on each other's order.
class GameAtlasTest : public ::testing::Test {
protected:
    // The ASSERT macros return from the function they stand in, so loading stops at the first
    // input that is missing or broken and the members after it stay empty.
    static void SetUpTestSuite() {
        const auto xml = readText(resourcesDir() / "image" / "img_game.plist");
        ASSERT_TRUE(xml) << "img_game.plist is missing; build the zandoriks_assets target";
        plist_ = parsePlist(*xml);
        ASSERT_TRUE(plist_) << "img_game.plist does not parse";
        sheet_ = decodePng(resourcesDir() / "image" / "img_game.png");
        ASSERT_TRUE(sheet_) << "img_game.png does not decode";
    }
    static void TearDownTestSuite() {
        plist_.reset();
        sheet_.reset();
    }

    // Needs a loaded plist with a "frames" entry, since the lookup result is dereferenced at once.
    static const PlistNode& frames() { return *plist_->get("frames"); }

    // A missing frame, a missing "frame" key and malformed text all give a rectangle of 0 by 0.
    // Loops over it visit no pixel, so a test has to check for a positive size or for counted
    // pixels to notice the problem.
    static IntRect rectOf(const std::string& name) {
        const PlistNode* frame = frames().get(name);
        if (frame == nullptr || frame->get("frame") == nullptr) return {};
        return parseRect(frame->get("frame")->text).value_or(IntRect{});
    }

    static std::shared_ptr<PlistNode> plist_;
    static std::optional<DecodedPng> sheet_;
};

std::shared_ptr<PlistNode> GameAtlasTest::plist_;
std::optional<DecodedPng> GameAtlasTest::sheet_;

TEST_F(GameAtlasTest, HasEveryFrameTheGameAsksFor) {
    ASSERT_NE(plist_->get("frames"), nullptr);
    std::vector<std::string> wanted = kScreenFrames;
    const auto skins = familyFrames();
    wanted.insert(wanted.end(), skins.begin(), skins.end());
    // EXPECT keeps going after a failure, so one run names all the missing frames.
    for (const auto& name : wanted)
        EXPECT_NE(frames().get(name), nullptr) << "missing frame " << name;
}

TEST_F(GameAtlasTest, MetadataNamesTheSheetAndItsSize) {
    const PlistNode* meta = plist_->get("metadata");
    ASSERT_NE(meta, nullptr);
    ASSERT_NE(meta->get("format"), nullptr);
    EXPECT_EQ(meta->get("format")->number, 2);
    ASSERT_NE(meta->get("textureFileName"), nullptr);
    EXPECT_EQ(meta->get("textureFileName")->text, "img_game.png");
    ASSERT_NE(meta->get("size"), nullptr);
    const auto size = parseSize(meta->get("size")->text);
    ASSERT_TRUE(size);
    // The size stated in the plist must match the decoded image, because frame rectangles are
    // given in pixels of that sheet.
    EXPECT_EQ(size->first, sheet_->width);
    EXPECT_EQ(size->second, sheet_->height);
    EXPECT_LE(sheet_->width, 2048);
    EXPECT_LE(sheet_->height, 2048);
}

TEST_F(GameAtlasTest, FramesAreWellFormedInsideTheSheetAndApart) {
    std::vector<std::pair<std::string, IntRect>> rects;
    // keyOrder follows the file, whereas dict is sorted by name, so failures come out in the order
    // of the plist.
    for (const auto& name : frames().keyOrder) {
        const PlistNode* frame = frames().get(name);
        ASSERT_EQ(frame->kind, PlistNode::Kind::Dict) << name;
        for (const char* key : {"frame", "offset", "rotated", "sourceColorRect", "sourceSize"}) {
            ASSERT_NE(frame->get(key), nullptr) << name << " lacks " << key;
        }
        const auto rect = parseRect(frame->get("frame")->text);
        ASSERT_TRUE(rect) << name;
        // The pixel loops in these tests read each frame as w by h straight from the sheet; a
        // rotated frame would lie there as h by w.
        EXPECT_FALSE(frame->get("rotated")->flag) << name;
        const auto source = parseSize(frame->get("sourceSize")->text);
        ASSERT_TRUE(source) << name;
        // Equal sizes mean that no transparent border was trimmed from the picture.
        EXPECT_EQ(source->first, rect->w) << name;
        EXPECT_EQ(source->second, rect->h) << name;
        EXPECT_GT(rect->w, 0) << name;
        EXPECT_GT(rect->h, 0) << name;
        EXPECT_GE(rect->x, 0) << name;
        EXPECT_GE(rect->y, 0) << name;
        EXPECT_LE(rect->x + rect->w, sheet_->width) << name;
        EXPECT_LE(rect->y + rect->h, sheet_->height) << name;
        rects.emplace_back(name, *rect);
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a frame with itself.
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const IntRect& a = rects[i].second;
            const IntRect& b = rects[j].second;
            // The strict comparisons let frames touch: with one at x 0 and width 10 and the next
            // at x 10, the test 10 < 10 is false, so they do not overlap.
            const bool overlap =
                a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
            EXPECT_FALSE(overlap) << rects[i].first << " overlaps " << rects[j].first;
        }
    }
}

TEST_F(GameAtlasTest, EveryFrameShowsSomething) {
    for (const auto& name : frames().keyOrder) {
        const IntRect r = rectOf(name);
        int opaque = 0;
        // Counts pixels above half opacity, so a frame with nothing but a faint haze is still
        // reported as empty.
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) opaque += sheet_->at(x, y)[3] > 128 ? 1 : 0;
        }
        EXPECT_GT(opaque, 0) << name << " is empty";
    }
}

TEST_F(GameAtlasTest, TintedFramesAreWhiteAndGrey) {
    for (const auto& name : tintedFrames()) {
        const IntRect r = rectOf(name);
        ASSERT_GT(r.w, 0) << name;
        // The check after the loops asks for more than 60 percent in whole numbers: of 100 visible
        // pixels, 61 bright ones pass (610 > 600) and 60 do not. A frame without a visible pixel
        // fails too, as 0 is not greater than 0.
        long bright = 0, visible = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                const uint8_t* p = sheet_->at(x, y);
                // Pixels below about a quarter of full opacity count neither as visible nor as
                // coloured.
                if (p[3] < 64) continue;
                ++visible;
                // The gap between the strongest and the weakest channel is 0 for a pure grey. A
                // pixel of 200, 205, 210 has a gap of 10 and passes; 200, 205, 215 has 15 and
                // fails.
                const int hi = std::max({p[0], p[1], p[2]});
                const int lo = std::min({p[0], p[1], p[2]});
                EXPECT_LE(hi - lo, 12)
                    << name << " has a coloured pixel at " << x - r.x << "," << y - r.y;
                // Ends the whole test at the first coloured pixel, as a coloured frame would
                // otherwise report one failure per pixel. Frames later in the list are not checked
                // in that run.
                if (hi - lo > 12) return;
                bright += hi >= 150 ? 1 : 0;
            }
        }
        // Mostly light, so the tint is not darkened into mud.
        EXPECT_GT(bright * 10, visible * 6) << name << " is too dark to tint";
    }
}

TEST_F(GameAtlasTest, OwnColourSkinsAreColouredAndVariantsDiffer) {
    // These families are coloured by the game and have to be grey, which is the opposite of what
    // this test asks for.
    const std::set<std::string> tinted = {"foot", "wheel"};
    for (const auto& f : kFamilies) {
        if (tinted.count(f.name) != 0) continue;
        // Made anew for each family, so pictures are compared only within their own family. The
        // body picture 99 is not part of the loop.
        std::set<std::vector<uint8_t>> seen;
        for (int v = 0; v < f.count; ++v) {
            const std::string name = std::string(f.name) + "_" + std::to_string(v);
            const IntRect r = rectOf(name);
            std::vector<uint8_t> pixels;
            int coloured = 0;
            for (int y = r.y; y < r.y + r.h; ++y) {
                for (int x = r.x; x < r.x + r.w; ++x) {
                    const uint8_t* p = sheet_->at(x, y);
                    pixels.insert(pixels.end(), p, p + 4);
                    // Uses the same channel gap as the tint test with a higher bar: an opaque
                    // pixel of 200, 150, 150 has a gap of 50 and counts as coloured.
                    if (p[3] > 128 &&
                        std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 40)
                        ++coloured;
                }
            }
            EXPECT_GT(coloured, 20) << name << " has no colour of its own";
            // insert() reports false when an equal block of pixels is already in the set, which
            // reveals a repeated picture without comparing pairs by hand.
            EXPECT_TRUE(seen.insert(pixels).second) << name << " repeats an earlier variant";
        }
    }
}

TEST_F(GameAtlasTest, SwipeArrowKeepsClearOfTheHintTextAboveIt) {
    // The hint's text box starts 15 above the picture's middle; the arrow stays a clear margin
    // below it along the whole width, so no descender touches it.
    const IntRect r = rectOf("tutorial_arrow");
    ASSERT_GT(r.h, 0);
    // In a frame 100 rows high the text ends at row 100 / 2 - 15 = 35, so the first ink may appear
    // at row 43 or lower, and it has to appear above row 80.
    const int textBottomRow = r.h / 2 - 15;  // rows counted from the top
    const int margin = 8;
    int highestInk = r.h;
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            // The low threshold makes the soft edge of the arrow count as ink. With no ink at all
            // highestInk keeps its start value r.h, which fails the last check.
            if (sheet_->at(r.x + x, r.y + y)[3] > 16) highestInk = std::min(highestInk, y);
        }
    }
    EXPECT_GE(highestInk, textBottomRow + margin);
    EXPECT_LT(highestInk, r.h - 20) << "the arrow has vanished";
}

// The engine fills only a frame's outline: it must be a convex polygon inside the frame that
// holds every pixel that is not fully transparent; "opaque" frames must really be opaque.
TEST_F(GameAtlasTest, OutlinesHoldEveryVisiblePixelAndOpaqueFramesAreOpaque) {
    // These totals gather over the whole sheet and are judged after the loop; the outline of each
    // frame is checked inside it.
    int outlined = 0;
    double quadArea = 0, outlineArea = 0;
    for (const auto& name : frames().keyOrder) {
        SCOPED_TRACE(name);
        const PlistNode* frame = frames().get(name);
        const IntRect r = rectOf(name);
        // The key is optional. A frame that carries it as true promises full opacity, so a single
        // pixel below 255 fails.
        if (const PlistNode* opaque = frame->get("opaque"); opaque && opaque->flag) {
            for (int y = 0; y < r.h; ++y)
                for (int x = 0; x < r.w; ++x) ASSERT_EQ(sheet_->at(r.x + x, r.y + y)[3], 255);
        }
        quadArea += static_cast<double>(r.w) * r.h;
        const PlistNode* vertices = frame->get("vertices");
        if (!vertices) {
            // A frame without an outline counts with its full rectangle in both sums, so it pulls
            // the measured saving down.
            outlineArea += static_cast<double>(r.w) * r.h;
            continue;
        }
        // The text is a flat run of x y pairs in pixels from the frame's top left corner: "0 0 10
        // 0 10 5" gives three points.
        std::istringstream in(vertices->text);
        std::vector<std::pair<double, double>> pts;
        double x = 0, y = 0;
        while (in >> x >> y) pts.emplace_back(x, y);
        ASSERT_GE(pts.size(), 3u);
        ++outlined;
        // Sums the shoelace formula, which gives twice the signed area. The points 0,0 then 10,0
        // then 10,5 add 0 + 50 + 0 = 50, an area of 25; the reverse order gives -50.
        double area2 = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            const auto& [ax, ay] = pts[i];
            // The modulo joins the last point to the first and so closes the polygon.
            const auto& [bx, by] = pts[(i + 1) % pts.size()];
            EXPECT_GE(ax, 0);
            EXPECT_LE(ax, r.w);
            EXPECT_GE(ay, 0);
            EXPECT_LE(ay, r.h);
            area2 += ax * by - bx * ay;
        }
        outlineArea += std::fabs(area2) / 2;
        // The sign of the area tells the winding direction. Multiplying by it lets the side test
        // below accept outlines listed in either direction.
        const double turn = area2 > 0 ? 1 : -1;
        // Inside a convex polygon: on the same side of every edge.
        const auto inside = [&](double px, double py) {
            for (size_t i = 0; i < pts.size(); ++i) {
                const auto& [ax, ay] = pts[i];
                const auto& [bx, by] = pts[(i + 1) % pts.size()];
                // The cross product is negative on the outer side of an edge. For the edge from
                // 0,0 to 10,0 with turn 1, the point 3,-1 gives -10 and is outside, while 3,0
                // gives 0 and is inside. The small tolerance keeps points on an edge from failing
                // through rounding.
                if (turn * ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) < -0.05) return false;
            }
            return true;
        };
        // Misses are counted and checked once per frame, which avoids a separate failure for each
        // pixel.
        int outside = 0;
        for (int py = 0; py < r.h; ++py) {
            for (int px = 0; px < r.w; ++px) {
                // Only an alpha of exactly 0 is skipped, so even the faintest edge pixel has to
                // lie within the outline.
                if (sheet_->at(r.x + px, r.y + py)[3] == 0) continue;
                // A pixel covers a unit square, so all four of its corners are tested; testing one
                // point would let the outline cut through the pixel. One pixel can add up to 4 to
                // the count.
                for (const auto& [cx, cy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
                    outside += inside(px + cx, py + cy) ? 0 : 1;
            }
        }
        EXPECT_EQ(outside, 0) << "visible pixels outside the outline";
    }
    EXPECT_GT(outlined, 200) << "most frames should have an outline";
    // Compares sums over the whole sheet, so single frames may save little as long as the total
    // drops by more than a fifth.
    EXPECT_LT(outlineArea, 0.8 * quadArea) << "the outlines barely save anything";
    std::printf("outlines on %d frames cover %.0f%% of their quads\n", outlined,
                100.0 * outlineArea / quadArea);
}

TEST_F(GameAtlasTest, NineSliceFramesFitTheirCapInsets) {
    // Frames the screens stretch, with the cap insets they use (x, y, width, height of the
    // centre) and the least opacity of the stretched centre: solid boxes, the translucent
    // highlight and the bubble; 0 marks an outline whose centre must stay open.
    struct Slice {
        const char* name;
        // Measured from the frame's top left corner, with y growing downwards as in the sheet.
        int x, y, w, h;
        int centreAlpha;
    };
    const Slice slices[] = {{"bar_8_40", 3, 19, 2, 2, 250},
                            {"round_box_16_40", 19, 19, 2, 2, 250},
                            {"round_box_16_40_h", 19, 14, 2, 2, 60},
                            {"round_edge_16_44", 21, 21, 2, 2, 0},
                            {"round40_white_box", 20, 20, 1, 1, 250},
                            {"white_3x3", 1, 1, 1, 1, 250},
                            {"box_11", 5, 5, 1, 1, 250},
                            {"popup_inbox2", 8, 8, 8, 8, 200}};
    for (const auto& s : slices) {
        const IntRect r = rectOf(s.name);
        ASSERT_GT(r.w, 0) << s.name;
        // The centre has to end inside the frame: bar_8_40 needs at least 3 + 2 = 5 columns and 19
        // + 2 = 21 rows.
        EXPECT_LE(s.x + s.w, r.w) << s.name << " is narrower than its insets";
        EXPECT_LE(s.y + s.h, r.h) << s.name << " is shorter than its insets";
        // Samples the middle of the centre area: for round_box_16_40 that is 19 + 2 / 2 = 20 in
        // both directions, and for a centre of 1 by 1 it is that pixel itself.
        const uint8_t* centre = sheet_->at(r.x + s.x + s.w / 2, r.y + s.y + s.h / 2);
        if (s.centreAlpha > 0) {
            EXPECT_GE(centre[3], s.centreAlpha) << s.name << " would stretch a hole";
        } else {
            EXPECT_EQ(centre[3], 0) << s.name << " should be an outline";
            // The outline itself runs through the middle of each side.
            EXPECT_GT(sheet_->at(r.x + r.w / 2, r.y + 2)[3], 150) << s.name;
            // The probes sit two pixels in from the top and left edges, halfway along each.
            EXPECT_GT(sheet_->at(r.x + 2, r.y + r.h / 2)[3], 150) << s.name;
        }
    }
}

}  // namespace
}  // namespace assetgen_test
