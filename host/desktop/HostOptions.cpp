#include "host/desktop/HostOptions.h"

#include <charconv>
#include <limits>

namespace {

template <typename T>
bool parseNumber(const std::string& text, T& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

}  // namespace

bool HostOptions::parse(const std::vector<std::string>& args, HostOptions& out,
                        std::string& error) {
    out = HostOptions{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--no-render") {
            out.noRender = true;
        } else if (arg == "--frames") {
            if (!value(text)) return false;
            uint64_t frames = 0;
            if (!parseNumber(text, frames) || frames == 0) {
                error = "--frames wants a positive whole number, not '" + text + "'";
                return false;
            }
            out.frames = frames;
        } else if (arg == "--seed") {
            if (!value(text)) return false;
            uint32_t seed = 0;
            if (!parseNumber(text, seed)) {
                error = "--seed wants a whole number from 0 to 4294967295, not '" + text + "'";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return false;
            if (out.dataDir.empty()) {
                error = "--data-dir wants a folder";
                return false;
            }
        } else if (arg == "--input") {
            if (!value(out.inputFile)) return false;
            if (out.inputFile.empty()) {
                error = "--input wants a file";
                return false;
            }
        } else if (arg == "--demo") {
            if (!value(out.demo)) return false;
            if (out.demo.empty()) {
                error = "--demo wants a name";
                return false;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

std::string HostOptions::usage() {
    return "usage: zandoriks [options]\n"
           "  --no-render       run the game logic without drawing\n"
           "  --frames N        stop after N frames, stepping 1/60 s each as fast as possible\n"
           "                    (without it the host runs in real time until stopped)\n"
           "  --seed N          make every random draw reproducible from seed N\n"
           "  --data-dir DIR    keep saved data in DIR\n"
           "  --input FILE      scripted input, one event a line, delivered at the start of\n"
           "                    frame FRAME (the first frame is 1):\n"
           "                      FRAME touch-began X Y | FRAME touch-moved X Y |\n"
           "                      FRAME touch-ended X Y | FRAME key-back\n"
           "                    X and Y in design units, origin bottom-left; '#' starts a comment\n"
           "  --demo NAME       show one feature's demo scene (list, buttons, labels, effects)\n"
           "  --help            show this text\n";
}
