/*
 * Turns a list of drawing callbacks into one texture and the plist that says where each frame lies
 * in it. writeAtlas draws the frames into Pictures of their own, orders them by size, has packAll
 * place the padded rectangles, copies the pictures to the sheet and collects one plist entry per
 * frame. Frames keep their index in the input list, while the packing results follow the sorted
 * order, so the order vector links the two. Files are written only once all frames are drawn and
 * placed. The optional contact sheet reuses the same pictures.
 */
#include "tools/assetgen/art/AtlasWriter.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <set>

#include "tools/assetgen/art/FrameOutline.h"
#include "tools/assetgen/art/Picture.h"
#include "tools/assetgen/art/RectPacker.h"
#include "tools/assetgen/common/PlistValue.h"
#include "tools/assetgen/common/TextFile.h"

namespace assetgen::art {
namespace {

constexpr int kMaxSheet = 2048;
constexpr int kExtrude = 1;  // edge pixels repeated around each frame
constexpr int kGap = 2;      // transparent pixels between extruded frames
// Space kept on each of a frame's four sides: a 100x40 frame reserves 106x46, and its own pixels
// start 3 in from the corner of that rectangle.
constexpr int kPad = kExtrude + kGap;

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
           std::to_string(h) + "}}";
}

// "x y x y ...", the outline's points in frame pixels.
std::string pointsText(const std::vector<std::pair<double, double>>& points) {
    std::string out;
    char number[32];
    for (const auto& [x, y] : points) {
        // %g drops trailing zeros, so (0, 0) and (10, 2.5) become "0 0 10 2.5"; only the first
        // point goes without a leading space.
        std::snprintf(number, sizeof number, "%s%g %g", out.empty() ? "" : " ", x, y);
        out += number;
    }
    return out;
}

// The outline of a drawn frame, from its alpha.
FrameOutline outlineOfPicture(const Picture& picture) {
    // cairo may hold back drawing, so the surface is flushed before its bytes are read directly.
    cairo_surface_flush(picture.surface());
    const unsigned char* data = cairo_image_surface_get_data(picture.surface());
    const int stride = cairo_image_surface_get_stride(picture.surface());
    return outlineOf(picture.width(), picture.height(), [&](int x, int y) {
        // The stride counts bytes, so the row is found on the byte pointer before the cast to
        // 32-bit pixels; the shift leaves the top byte, the alpha.
        return static_cast<int>(
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x] >> 24);
    });
}

std::string sizeText(int w, int h) {
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

// Pages of labelled thumbnails on the game's background colour, at most 112 frames a page.
bool writeContactSheet(const FrameList& frames, const std::vector<Picture>& pictures,
                       const std::filesystem::path& path) {
    constexpr int kCell = 132;
    constexpr int kLabel = 18;
    constexpr int kColumns = 14;
    constexpr int kRowsPerPage = 8;
    constexpr size_t kPerPage = kColumns * kRowsPerPage;
    // Rounds up, as rows does below: 113 frames give 2 pages, and 15 frames on a page give 2 rows.
    // No frames give no pages and count as success.
    const size_t pages = (frames.size() + kPerPage - 1) / kPerPage;
    for (size_t page = 0; page < pages; ++page) {
        const size_t first = page * kPerPage;
        const size_t count = std::min(kPerPage, frames.size() - first);
        const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
        Picture sheet(kCell * kColumns, (kCell + kLabel) * rows);
        cairo_t* cr = sheet.cr();
        cairo_set_source_rgb(cr, 22 / 255.0, 22 / 255.0, 22 / 255.0);
        cairo_paint(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 11);
        for (size_t k = 0; k < count; ++k) {
            const size_t i = first + k;
            const double x0 = static_cast<double>(k % kColumns) * kCell;
            const double y0 = static_cast<double>(k / kColumns) * (kCell + kLabel);
            const Picture& pic = pictures[i];
            // Shrinks a large frame to 120 pixels on its longer side but never enlarges a small
            // one: 540x180 is scaled by 0.22 to 120x40 and then centred in the cell.
            const double fit = std::min(1.0, (kCell - 12.0) / std::max(pic.width(), pic.height()));
            cairo_save(cr);
            cairo_rectangle(cr, x0 + 2, y0 + 2, kCell - 4, kCell - 4);
            cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
            cairo_fill(cr);
            cairo_translate(cr, x0 + (kCell - pic.width() * fit) / 2,
                            y0 + (kCell - pic.height() * fit) / 2);
            cairo_scale(cr, fit, fit);
            // The source is fixed to the coordinates in force when it is set, so this must follow
            // the translate and scale.
            cairo_set_source_surface(cr, pic.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            const std::string label = frames[i].name + " " + std::to_string(pic.width()) + "x" +
                                      std::to_string(pic.height());
            cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
            cairo_move_to(cr, x0 + 4, y0 + kCell + 12);
            cairo_show_text(cr, label.c_str());
        }
        auto pagePath = path;
        pagePath.replace_filename(path.stem().string() + "_" + std::to_string(page + 1) +
                                  path.extension().string());
        if (!writePng(pagePath, sheet.toRgba())) return false;
    }
    return true;
}

}  // namespace

bool writeAtlas(const FrameList& frames, const std::filesystem::path& folder,
                const std::string& stem, const std::filesystem::path& contactSheet) {
    std::set<std::string> names;
    std::vector<Picture> pictures;
    pictures.reserve(frames.size());
    for (const auto& frame : frames) {
        // The name is inserted last, after the size and draw checks. Names key the plist entries,
        // so a second frame with the same name stops the run before anything is written.
        if (frame.width <= 0 || frame.height <= 0 || !frame.draw ||
            !names.insert(frame.name).second) {
            std::fprintf(stderr, "assetgen: frame \"%s\" is empty or named twice\n",
                         frame.name.c_str());
            return false;
        }
        pictures.emplace_back(frame.width, frame.height);
        cairo_t* cr = pictures.back().cr();
        cairo_save(cr);
        frame.draw(cr);
        cairo_restore(cr);
        // cairo keeps the first error it meets, so one check after drawing covers the calls
        // frame.draw made, and a restore without its save shows up here too.
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "assetgen: drawing \"%s\" failed: %s\n", frame.name.c_str(),
                         cairo_status_to_string(cairo_status(cr)));
            return false;
        }
    }

    // Big frames first pack tightest; the name breaks ties so the order never depends on input.
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // Longer side first, then area, then name. A 100x100 frame goes before a 100x82 one, and
        // since names are unique by now, no two frames compare equal.
        const int sa = std::max(frames[a].width, frames[a].height);
        const int sb = std::max(frames[b].width, frames[b].height);
        if (sa != sb) return sa > sb;
        const int aa = frames[a].width * frames[a].height;
        const int ab = frames[b].width * frames[b].height;
        if (aa != ab) return aa > ab;
        return frames[a].name < frames[b].name;
    });
    std::vector<PackRect> sizes;
    for (size_t i : order)
        sizes.push_back({0, 0, frames[i].width + 2 * kPad, frames[i].height + 2 * kPad});
    const auto packed = packAll(sizes, kMaxSheet, kMaxSheet);
    if (!packed) {
        std::fprintf(stderr, "assetgen: %zu frames do not fit a %dx%d sheet\n", frames.size(),
                     kMaxSheet, kMaxSheet);
        return false;
    }

    Picture sheet(packed->width, packed->height);
    PlistDict frameDict;
    std::vector<std::pair<std::string, PlistValue>> entries;
    for (size_t k = 0; k < order.size(); ++k) {
        // k counts in packing order and i in input order: places[k] belongs to frames[i] and
        // pictures[i].
        const size_t i = order[k];
        const int x = packed->places[k].x + kPad;
        const int y = packed->places[k].y + kPad;
        sheet.blitExtruded(pictures[i], x, y, kExtrude);
        const int w = frames[i].width;
        const int h = frames[i].height;
        // The rectangle leaves out the padding. Frames are stored untrimmed and unturned, so the
        // offset is zero and the source rectangle covers the whole frame.
        PlistDict entry{{"frame", rectText(x, y, w, h)},
                        {"offset", "{0,0}"},
                        {"rotated", false},
                        {"sourceColorRect", rectText(0, 0, w, h)},
                        {"sourceSize", sizeText(w, h)}};
        // The engine fills only the outline, and draws opaque frames without blending.
        const FrameOutline outline = outlineOfPicture(pictures[i]);
        if (outline.opaque) entry.emplace_back("opaque", true);
        if (!outline.points.empty()) entry.emplace_back("vertices", pointsText(outline.points));
        entries.emplace_back(frames[i].name, std::move(entry));
    }
    // Puts the plist in name order, so a change in packing moves coordinates but not entries.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : entries) frameDict.push_back(std::move(entry));

    const std::string textureName = stem + ".png";
    const PlistValue document(
        PlistDict{{"frames", std::move(frameDict)},
                  {"metadata", PlistDict{{"format", 2},
                                         {"realTextureFileName", textureName},
                                         {"size", sizeText(packed->width, packed->height)},
                                         {"textureFileName", textureName}}}});
    if (!writePng(folder / textureName, sheet.toRgba())) return false;
    if (!writeTextFile(folder / (stem + ".plist"), document.toDocument())) return false;
    std::fprintf(stderr, "assetgen: %s: %zu frames on %dx%d\n", stem.c_str(), frames.size(),
                 packed->width, packed->height);
    return contactSheet.empty() || writeContactSheet(frames, pictures, contactSheet);
}

}  // namespace assetgen::art
