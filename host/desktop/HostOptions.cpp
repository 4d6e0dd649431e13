#include "host/desktop/HostOptions.h"

#include <algorithm>
#include <charconv>
#include <iterator>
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
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--size") {
            if (!value(text)) return false;
            const auto x = text.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(text.substr(0, x), w) ||
                !parseNumber(text.substr(x + 1), h) || w <= 0 || h <= 0 || w > 8192 || h > 8192) {
                error = "--size wants WIDTHxHEIGHT in pixels (1 to 8192 each), not '" + text + "'";
                return false;
            }
            out.width = w;
            out.height = h;
        } else if (arg == "--screenshot-at") {
            if (!value(text)) return false;
            const auto colon = text.find(':');
            Screenshot shot;
            if (colon == std::string::npos || !parseNumber(text.substr(0, colon), shot.frame) ||
                shot.frame == 0 || colon + 1 >= text.size()) {
                error =
                    "--screenshot-at wants FRAME:FILE.png with FRAME from 1, not '" + text + "'";
                return false;
            }
            shot.file = text.substr(colon + 1);
            out.screenshots.push_back(shot);
        } else if (arg == "--demo") {
            if (!value(out.demo)) return false;
            static const char* const kDemos[] = {"sprites", "text", "particles", "clipping",
                                                 "input",   "list", "buttons",   "labels",
                                                 "effects", "skins"};
            if (std::find(std::begin(kDemos), std::end(kDemos), out.demo) == std::end(kDemos)) {
                error =
                    "--demo wants sprites, text, particles, clipping, input, list, buttons, "
                    "labels, effects or skins, not '" +
                    out.demo + "'";
                return false;
            }
        } else if (arg == "--lines") {
            if (!value(out.linesFile)) return false;
            if (out.linesFile.empty()) {
                error = "--lines wants a file";
                return false;
            }
        } else if (arg == "--start-run") {
            out.startRun = true;
        } else if (arg == "--autoplay") {
            out.autoplay = true;
        } else if (arg == "--state-at") {
            if (!value(text)) return false;
            const std::size_t colon = text.find(':');
            StateAt at;
            if (colon == std::string::npos || colon + 1 >= text.size() ||
                !parseNumber(text.substr(0, colon), at.frame) || at.frame == 0) {
                error = "--state-at wants FRAME:FILE with a positive frame, not '" + text + "'";
                return false;
            }
            at.file = text.substr(colon + 1);
            out.stateAt.push_back(at);
        } else if (arg == "--runs") {
            if (!value(text)) return false;
            int runs = 0;
            if (!parseNumber(text, runs) || runs <= 0) {
                error = "--runs wants a positive whole number, not '" + text + "'";
                return false;
            }
            out.runs = runs;
        } else if (arg == "--report") {
            if (!value(out.reportFile)) return false;
            if (out.reportFile.empty()) {
                error = "--report wants a file";
                return false;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    if (out.runs && (out.reportFile.empty() || !out.autoplay)) {
        error = "--runs needs --autoplay and --report FILE";
        return false;
    }
    if (!out.reportFile.empty() && !out.runs) {
        error = "--report needs --runs N";
        return false;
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
           "  --headless        draw offscreen (EGL) even when a display is there\n"
           "  --size WxH        window or offscreen frame size in pixels\n"
           "  --screenshot-at N:FILE.png\n"
           "                    write the picture of frame N to FILE.png (repeatable)\n"
           "  --demo NAME       show one engine feature instead of playing: sprites, text,\n"
           "                    particles, clipping, input, list, buttons, labels, effects,\n"
           "                    skins\n"
           "  --lines FILE      JSON array of block lines {\"bars\":[4 "
           "bools],\"cells\":[[kind,value] x5]}\n"
           "                    handed out first in every run\n"
           "  --start-run       start a run at once\n"
           "  --autoplay        a built-in player steers\n"
           "  --state-at N:FILE write a JSON snapshot of the game after frame N (repeatable)\n"
           "  --runs N          with --autoplay and --report: play N runs, write a balance report\n"
           "  --report FILE     where the balance report goes\n"
           "  --help            show this text\n"
           "With a display and neither --headless nor --no-render the host opens a window.\n";
}
