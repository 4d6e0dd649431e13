// Cairo's text and the font lookup keep fontconfig state for the whole run; release it at exit
// so leak checkers see a clean process.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace assetgen::art {
namespace {

struct FontLibrariesAtExit {
    FontLibrariesAtExit() = default;
    FontLibrariesAtExit(const FontLibrariesAtExit&) = delete;
    FontLibrariesAtExit& operator=(const FontLibrariesAtExit&) = delete;
    ~FontLibrariesAtExit() {
        cairo_debug_reset_static_data();
        FcFini();
    }
};

const FontLibrariesAtExit atExit;

}  // namespace
}  // namespace assetgen::art
