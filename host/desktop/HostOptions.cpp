/*
 * Reads the command line into HostOptions and prints the help text, both from one option table, so
 * a new entry there is parsed and documented together. For each argument, parse looks up the
 * entry, takes a value if the entry names one and calls the entry's own function, which checks and
 * stores it. Rules that tie several options together are checked after the last argument. The
 * first error ends parsing with a message.
 */
#include "host/desktop/HostOptions.h"

#include "host/desktop/HostServices.h"

#include <charconv>

#include "game/flow/GameManager.h"
#include "host/desktop/demos/RenderDemos.h"

namespace {

template <typename T>
bool parseNumber(const std::string& text, T& value) {
    // The whole text must be one number that fits T. "12x" stops before the end and is refused,
    // and so are a leading space or plus sign and a value out of range. Since "12x" still writes
    // 12 into `value`, callers parse into a local and copy it only on success.
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

// "a, b or c" (or "a, b, c" with ", " as the last separator).
std::string listOf(const std::vector<std::string>& names, const char* last = " or ") {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A separator goes before each name but the first, so a single name stands alone. With
        // three names, i = 1 adds ", " and i = 2 adds `last`.
        if (i > 0) text += i + 1 == names.size() ? last : ", ";
        text += names[i];
    }
    return text;
}

std::vector<std::string> languageCodes() {
    std::vector<std::string> codes;
    for (const GameManager::Language& l : GameManager::languageTable) codes.emplace_back(l.code);
    return codes;
}

std::vector<std::string> demoNames() {
    std::vector<std::string> names;
    for (const DemoEntry& demo : demoTable()) names.emplace_back(demo.name);
    return names;
}

// FRAME:TEXT with a frame from 1 and some text.
template <typename At>
bool parseFrameAt(const std::string& text, At& at) {
    // The first colon splits the text, so the file name may contain more of them. "30:a.png" gives
    // frame 30 and "a.png", while "30:", ":a.png" and "0:a.png" are refused. A refused text may
    // already have changed at.frame, so callers store `at` only on success.
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 >= text.size() ||
        !parseNumber(text.substr(0, colon), at.frame) || at.frame == 0)
        return false;
    at.file = text.substr(colon + 1);
    return true;
}

// Width of the left column that holds option names. wrapHelp starts counting here and usage pads
// to it, so both must use the same value.
constexpr std::size_t HELP_COLUMN = 20;
constexpr std::size_t HELP_WIDTH = 81;

// Words of `text` filled into lines that end by HELP_WIDTH when printed from the help column.
std::string wrapHelp(const std::string& text) {
    std::string out;
    std::size_t column = HELP_COLUMN;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the space before the word. From column 70 a word of 10 letters ends at 81 and
        // fits, while one of 11 starts a new line. The first word is never moved down, however
        // long it is. No indent is added after the break because usage does that.
        if (!out.empty() && column + 1 + word.size() > HELP_WIDTH) {
            out += "\n";
            column = HELP_COLUMN;
        } else if (!out.empty()) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        start = end + 1;
    }
    return out;
}

// One option of the command line. `parse` gets the value (empty for a flag) and returns false
// when the value is not what `wants` describes; the error text is made from the name and that.
struct Option {
    std::string name;
    std::string shortName;  // empty when there is none
    // Also decides whether parse takes the next argument as this option's value.
    std::string argument;   // empty for a flag
    // Completes the sentence "NAME wants ..." in the error message. Flags leave it empty, as their
    // functions return true.
    std::string wants;
    // A plain function pointer, so the lambdas in the table can't capture anything and must work
    // from their two parameters.
    bool (*parse)(const std::string& value, HostOptions& out);
    // Lines after the first start at the help column.
    std::string help;
};

bool wantFile(const std::string& value, std::string& into) {
    // Stores the value before judging it. Only an empty name is refused; whether the file exists
    // is not looked at here.
    into = value;
    return !value.empty();
}

const std::vector<Option>& optionTable() {
    // Built on the first call and kept for the rest of the program, so pointers to its entries
    // stay valid. The order here is the order in the help text.
    static const std::vector<Option> table = {
        {"--no-render", "", "", "",
         [](const std::string&, HostOptions& o) { return o.noRender = true; },
         "run the game logic without drawing"},
        {"--frames", "", "N", "a positive whole number",
         [](const std::string& v, HostOptions& o) {
             uint64_t frames = 0;
             // Zero parses as a number, so it needs its own test.
             if (!parseNumber(v, frames) || frames == 0) return false;
             o.frames = frames;
             return true;
         },
         "stop after N frames, stepping 1/60 s each as fast as possible\n"
         "(without it the host runs in real time until stopped)"},
        {"--seed", "", "N", "a whole number from 0 to 4294967295",
         [](const std::string& v, HostOptions& o) {
             uint32_t seed = 0;
             // The type sets the upper limit: 4294967296 does not fit 32 bits and is refused,
             // while 0 is a valid seed.
             if (!parseNumber(v, seed)) return false;
             o.seed = seed;
             return true;
         },
         "make every random draw reproducible from seed N"},
        {"--data-dir", "", "DIR", "a folder",
         [](const std::string& v, HostOptions& o) { return wantFile(v, o.dataDir); },
         "keep saved data in DIR"},
        {"--services", "", "URL", "an http:// or https:// address",
         [](const std::string& v, HostOptions& o) {
             // Stored before it is checked. This does no harm to a caller that drops `out` when
             // parse returns false.
             o.servicesUrl = v;
             return HostServices::isServiceUrl(v);
         },
         "use the services server at URL instead of the embedded one"},
        {"--lang", "", "CODE", listOf(languageCodes()),
         [](const std::string& v, HostOptions& o) {
             o.language = v;
             // The code must match a table entry exactly, upper and lower case included.
             for (const GameManager::Language& l : GameManager::languageTable)
                 if (v == l.code) return true;
             return false;
         },
         wrapHelp("play in this language, as if picked in the options: " +
                  listOf(languageCodes()))},
        {"--input", "", "FILE", "a file",
         [](const std::string& v, HostOptions& o) { return wantFile(v, o.inputFile); },
         "scripted input, one event a line, delivered at the start of\n"
         "frame FRAME (the first frame is 1):\n"
         "  FRAME touch-began X Y | FRAME touch-moved X Y |\n"
         "  FRAME touch-ended X Y | FRAME key-back |\n"
         "  FRAME background | FRAME foreground\n"
         "X and Y in design units, origin bottom-left; '#' starts a comment;\n"
         "background and foreground leave the game and come back to it\n"
         "as switching to another app would; without a window each frame\n"
         "first waits (up to 20 s) for the answers the services owe, so\n"
         "a script taps on the same screens however busy the machine is"},
        {"--headless", "", "", "",
         [](const std::string&, HostOptions& o) { return o.headless = true; },
         "draw offscreen (EGL) even when a display is there"},
        {"--size", "", "WxH", "WIDTHxHEIGHT in pixels (1 to 8192 each)",
         [](const std::string& v, HostOptions& o) {
             const auto x = v.find('x');
             int w = 0, h = 0;
             // "720x1280" splits at 3 into 720 and 1280. "720x" fails on the empty height and
             // "720x12x3" on the rest after 12. The numbers are signed, so "-5" does parse and is
             // caught by the range test.
             if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
                 !parseNumber(v.substr(x + 1), h) || w <= 0 || h <= 0 || w > 8192 || h > 8192)
                 return false;
             o.width = w;
             o.height = h;
             return true;
         },
         "window or offscreen frame size in pixels"},
        {"--screenshot-at", "", "N:FILE.png", "FRAME:FILE.png with FRAME from 1",
         [](const std::string& v, HostOptions& o) {
             HostOptions::Screenshot shot;
             if (!parseFrameAt(v, shot)) return false;
             // Each use of the option adds an entry, kept in command-line order.
             o.screenshots.push_back(shot);
             return true;
         },
         "write the picture of frame N to FILE.png (repeatable)"},
        {"--demo", "", "NAME", listOf(demoNames()),
         [](const std::string& v, HostOptions& o) {
             o.demo = v;
             for (const DemoEntry& demo : demoTable())
                 if (v == demo.name) return true;
             return false;
         },
         wrapHelp("show one engine feature instead of playing: " + listOf(demoNames(), ", "))},
        {"--lines", "", "FILE", "a file",
         [](const std::string& v, HostOptions& o) { return wantFile(v, o.linesFile); },
         "JSON array of block lines {\"bars\":[4 bools],\"cells\":[[kind,value] x5]}\n"
         "handed out first in every run"},
        {"--start-run", "", "", "",
         [](const std::string&, HostOptions& o) { return o.startRun = true; },
         "start a run at once"},
        {"--autoplay", "", "", "",
         [](const std::string&, HostOptions& o) { return o.autoplay = true; },
         "a built-in player steers"},
        {"--state-at", "", "N:FILE", "FRAME:FILE with a positive frame",
         [](const std::string& v, HostOptions& o) {
             HostOptions::StateAt at;
             if (!parseFrameAt(v, at)) return false;
             o.stateAt.push_back(at);
             return true;
         },
         "write a JSON snapshot of the game after frame N (repeatable)"},
        {"--runs", "", "N", "a positive whole number",
         [](const std::string& v, HostOptions& o) {
             int runs = 0;
             if (!parseNumber(v, runs) || runs <= 0) return false;
             o.runs = runs;
             return true;
         },
         "with --autoplay and --report: play N runs, write a balance report"},
        {"--report", "", "FILE", "a file",
         [](const std::string& v, HostOptions& o) { return wantFile(v, o.reportFile); },
         "where the balance report goes"},
        {"--frame-report", "", "FILE", "a file",
         [](const std::string& v, HostOptions& o) { return wantFile(v, o.frameReportFile); },
         "write one line a frame to FILE: wall time and main-thread CPU in ms,\n"
         "pixels filled, draw calls, scene"},
        {"--help", "-h", "", "", [](const std::string&, HostOptions& o) { return o.help = true; },
         "show this text"},
    };
    return table;
}

}  // namespace

bool HostOptions::parse(const std::vector<std::string>& args, HostOptions& out,
                        std::string& error) {
    // Starts from the defaults, so nothing set in `out` earlier survives. After a failure it may
    // hold the options read before the bad one.
    out = HostOptions{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const Option* option = nullptr;
        for (const Option& o : optionTable())
            if (arg == o.name || (!o.shortName.empty() && arg == o.shortName)) option = &o;
        if (!option) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        std::string value;
        if (!option->argument.empty()) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like: "--input --help" reads a script
            // named "--help". Moving `i` on keeps the value from being read as an option itself.
            value = args[++i];
        }
        if (!option->parse(value, out)) {
            // For "--frames 0" this gives "--frames wants a positive whole number, not '0'". An
            // empty value is left out of the message.
            error = option->name + " wants " + option->wants;
            if (!value.empty()) error += ", not '" + value + "'";
            return false;
        }
    }
    // Checked after the loop so that the options may come in any order. With the next test it
    // makes --runs and --report valid only together.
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
    std::string text = "usage: zandoriks [options]\n";
    for (const Option& o : optionTable()) {
        std::string head = "  " + o.name;
        if (!o.argument.empty()) head += " " + o.argument;
        // At least one space must stay between name and help, so heads of up to 19 characters
        // share the line. "  --frames N" has 12 and is padded to 20. "  --screenshot-at
        // N:FILE.png" has 28, so its help starts on the next line.
        if (head.size() + 1 > HELP_COLUMN)
            head += "\n" + std::string(HELP_COLUMN, ' ');
        else
            head.resize(HELP_COLUMN, ' ');
        std::string help;
        for (char c : o.help) {
            help += c;
            // Indents each further line of the help to the help column, for breaks written in the
            // table and those made by wrapHelp alike.
            if (c == '\n') help += std::string(HELP_COLUMN, ' ');
        }
        text += head + help + "\n";
    }
    text += "With a display and neither --headless nor --no-render the host opens a window.\n";
    return text;
}
