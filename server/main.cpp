/*
 * Starts the services server from the command line. main fills a Settings record through the
 * option table, settles which operator token applies, and hands token and web folder to the server
 * before run. SIGINT and SIGTERM reach the server through a global pointer and ask it to stop. The
 * exit status is 2 for bad usage, 1 when the token or the run fails, and 0 otherwise.
 */
#include <sys/random.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/FileWriter.h"
#include "server/ServicesServer.h"

namespace {

// A signal handler gets no context argument, so it finds the server here. It points at a local of
// main and is null until the server is configured.
ServicesServer* running = nullptr;

void onSignal(int) {
    if (running) running->stop();
}

// An empty string means the option was not given: db is then an error, and tokenFile falls back to
// a default path where one is needed.
struct Settings {
    std::string db;
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string tokenFile;
    std::string web;
};

// One entry per option: its name, what its value looks like, and how it is taken (false for a
// bad value). New options join the table.
struct Option {
    // Matched whole against an argument, so the value must be the next argument: "--port 80", not
    // "--port=80".
    const char* name;
    const char* value;
    const char* help;
    std::function<bool(Settings&, const char*)> take;
};

// Built on the first call and returned by reference; main keeps a pointer to an entry, which a
// returned copy would leave dangling.
const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--db", "FILE|URL",
         "the SQLite database FILE, or a postgresql:// URL shared by several servers",
         [](Settings& s, const char* v) { return s.db = v, !s.db.empty(); }},
        {"--port", "N", "the port to listen on (8080; 0 picks a free one)",
         [](Settings& s, const char* v) {
             char* end = nullptr;
             const long n = std::strtol(v, &end, 10);
             // An empty value needs its own test, since strtol would leave end on the terminator
             // and give 0, a valid port. "80x" stops at the x, and a number too big for long is
             // clamped and then fails the range.
             if (*v == '\0' || *end != '\0' || n < 0 || n > 65535) return false;
             s.port = static_cast<int>(n);
             return true;
         }},
        {"--host", "ADDRESS", "the address to listen on (127.0.0.1)",
         [](Settings& s, const char* v) { return s.host = v, !s.host.empty(); }},
        {"--operator-token-file", "FILE",
         "the operator token that PUT /rc and PUT /db need beyond loopback (default\n"
         "      operator-token beside a SQLite database; made when missing)",
         [](Settings& s, const char* v) { return s.tokenFile = v, !s.tokenFile.empty(); }},
        {"--web", "DIR", "also serve the web page built in DIR (scripts/web)",
         [](Settings& s, const char* v) { return s.web = v, !s.web.empty(); }},
    };
    return table;
}

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s --db FILE|URL [options]\n", program);
    std::fprintf(stderr,
                 "  Serves the game's services (common API, remote config, database tree,\n"
                 "  leaderboards).\n");
    for (const auto& o : options())
        std::fprintf(stderr, "  %s %s\n      %s\n", o.name, o.value, o.help);
    return 2;
}

// The token in `path`, made (owner-only) with a fresh random value when the file is missing.
std::string operatorToken(const std::string& path) {
    std::ifstream in(path);
    std::string token;
    // Reads the first word, so the newline written below is not part of the token. A file that is
    // empty or blank yields no word and is treated like a missing one.
    if (in >> token) return token;
    unsigned char bytes[24];
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return {};
    static const char digits[] = "0123456789abcdef";
    for (unsigned char b : bytes) {
        // High half first: byte 0xA7 becomes "a7", and the 24 bytes become 48 digits.
        token += digits[b >> 4];
        token += digits[b & 15];
    }
    // The operator may name a linked secret to read; a new token is never written through one.
    const bool kept = engine::FileWriter::replace(path, token + "\n", true,
                                                  engine::FileWriter::Access::OwnerOnly);
    // A token that could not be stored is dropped, because the operator would have no file to read
    // it from.
    return kept ? token : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const Option* found = nullptr;
        for (const auto& o : options())
            if (std::strcmp(argv[i], o.name) == 0) found = &o;
        // The bounds test must come before ++i, which steps onto the value. When an option is
        // repeated, the later value overwrites the earlier.
        if (!found || i + 1 >= argc || !found->take(settings, argv[++i])) return usage(argv[0]);
    }
    if (settings.db.empty()) return usage(argv[0]);
    ServicesServer server;
    if (!ServicesServer::isLoopback(settings.host)) {
        std::string file = settings.tokenFile;
        if (file.empty()) {
            // A database URL has no folder to keep a token file in, so there the option is
            // required.
            if (settings.db.find("://") != std::string::npos) {
                std::fprintf(stderr, "services: beyond loopback, give --operator-token-file\n");
                return 2;
            }
            // "data/game.db" gives "data/operator-token"; a bare "game.db" gives "operator-token"
            // in the working directory.
            file = (std::filesystem::path(settings.db).parent_path() / "operator-token").string();
        }
        const std::string token = operatorToken(file);
        if (token.empty()) {
            std::fprintf(stderr, "services: cannot read or make the operator token %s\n",
                         file.c_str());
            return 1;
        }
        server.setOperatorToken(token);
        std::fprintf(stderr,
                     "services: listening beyond loopback on %s: PUT /rc and PUT /db need\n"
                     "  \"Authorization: Bearer TOKEN\" with the token in %s\n",
                     settings.host.c_str(), file.c_str());
    } else if (!settings.tokenFile.empty()) {
        server.setOperatorToken(operatorToken(settings.tokenFile));
    }
    server.setWebRoot(settings.web);
    // Set before the handlers are registered, so even the earliest signal finds the server.
    running = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    return server.run(settings.db, settings.host, settings.port) ? 0 : 1;
}
