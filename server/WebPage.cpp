/*
 * Answers GET requests with files from one folder. install registers a single catch-all handler
 * that turns the request path into a file path, picks the MIME type from the file's name and then
 * chooses a body: a ready ".gz" copy, a copy compressed for this request, or the plain bytes. Each
 * step that cannot deliver falls through to the next, and a file that cannot be read ends as 404.
 * No state is kept between requests beyond the folder captured at installation.
 */
#include "server/WebPage.h"

#include <httplib.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace webPage {

namespace {

namespace fs = std::filesystem;

// Path segments of plain file names only: no "..", no hidden files, no odd bytes.
bool isSafeRequestPath(const std::string& path) {
    if (path.empty() || path[0] != '/' || path.size() > 512) return false;
    std::string segment;
    for (size_t i = 1; i <= path.size(); ++i) {
        // One step past the end counts as a slash, so the last segment gets the same check as the
        // others: in "/js/.env" the segment ".env" is only complete there, and is refused.
        const char c = i < path.size() ? path[i] : '/';
        if (c == '/') {
            if (!segment.empty() && segment[0] == '.') return false;
            segment.clear();
            continue;
        }
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        if (!plain) return false;
        segment.push_back(c);
    }
    return true;
}

// An empty file gives an empty string, which differs from nullopt. The error_code overload keeps a
// missing path from throwing; its status is simply not a regular file.
std::optional<std::string> readRegularFile(const fs::path& path) {
    std::error_code ec;
    // The link's own status: a link inside the folder could point anywhere.
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool acceptsGzip(const httplib::Request& req) {
    const std::string accept = req.get_header_value("Accept-Encoding");
    return accept.find("gzip") != std::string::npos;
}

}  // namespace

// The comparison is case-sensitive and sees only the last extension: "a.PNG" and "game.wasm.gz"
// both become application/octet-stream.
std::string mimeTypeOf(const std::string& name) {
    const std::string ext = fs::path(name).extension().string();
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".js") return "text/javascript; charset=utf-8";
    if (ext == ".wasm") return "application/wasm";
    if (ext == ".css") return "text/css; charset=utf-8";
    if (ext == ".json") return "application/json";
    if (ext == ".png") return "image/png";
    if (ext == ".mp3") return "audio/mpeg";
    if (ext == ".ico") return "image/x-icon";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

// rfind with position 0 is a prefix test, so a "; charset=utf-8" suffix does not matter. Of the
// types mimeTypeOf returns, this leaves wasm, icons and octet-stream.
bool isCompressible(const std::string& mimeType) {
    // PNG pictures and MP3 music are compressed already, and the HTTP library compresses text
    // itself.
    return mimeType.rfind("image/png", 0) != 0 && mimeType.rfind("audio/mpeg", 0) != 0 &&
           mimeType.rfind("text/", 0) != 0 && mimeType != "application/json";
}

std::string gzip(const std::string& data) {
    z_stream z{};
    // 15 window bits + 16: a gzip header and trailer instead of zlib's.
    if (deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // deflateBound gives the worst-case size for these settings, so one deflate call with Z_FINISH
    // has room to end the stream and no output loop is needed.
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    // Short of Z_STREAM_END the stream is cut off and useless. Empty input still yields a header
    // and trailer, so an empty result means failure alone.
    return result == Z_STREAM_END ? out : std::string();
}

void install(httplib::Server& server, const std::string& dir) {
    // Made absolute once, so a later change of working directory does not move the folder. The
    // handler copies it because it outlives this call.
    const fs::path root = fs::absolute(dir);
    server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        // SharedArrayBuffer, which the page's threads share memory with, needs an isolated page.
        res.set_header("Cross-Origin-Opener-Policy", "same-origin");
        res.set_header("Cross-Origin-Embedder-Policy", "require-corp");
        res.set_header("Cross-Origin-Resource-Policy", "same-origin");
    });
    server.Get(R"(/.*)", [root](const httplib::Request& req, httplib::Response& res) {
        std::string path = req.path;
        // "/docs/" becomes "/docs/index.html", while "/docs" stays a directory name and ends as
        // 404.
        if (!path.empty() && path.back() == '/') path += "index.html";
        if (!isSafeRequestPath(path)) {
            res.status = 404;
            return;
        }
        const fs::path file = root / path.substr(1);
        const std::string type = mimeTypeOf(file.filename().string());
        res.set_header("Cache-Control", "no-cache");
        // Set ahead of the branches, so compressed and plain answers both tell caches to keep them
        // apart.
        res.set_header("Vary", "Accept-Encoding");
        if (acceptsGzip(req) && isCompressible(type)) {
            // A precompressed copy only while it is as new as the file it stands for.
            std::error_code ec1, ec2;
            // The suffix is appended, not swapped in: "game.wasm" pairs with "game.wasm.gz". The
            // type sent remains that of the unpacked file.
            const fs::path packed = file.string() + ".gz";
            const auto packedTime = fs::last_write_time(packed, ec1);
            const auto fileTime = fs::last_write_time(file, ec2);
            if (!ec1 && !ec2 && packedTime >= fileTime) {
                if (auto body = readRegularFile(packed)) {
                    res.set_header("Content-Encoding", "gzip");
                    res.set_content(std::move(*body), type);
                    return;
                }
            }
        }
        auto body = readRegularFile(file);
        if (!body) {
            res.status = 404;
            return;
        }
        // Reached when no current packed copy could be read. The result is not stored, so each
        // such request compresses again.
        if (acceptsGzip(req) && isCompressible(type)) {
            if (std::string packed = gzip(*body); !packed.empty()) {
                res.set_header("Content-Encoding", "gzip");
                res.set_content(std::move(packed), type);
                return;
            }
        }
        res.set_content(std::move(*body), type);
    });
}

}  // namespace webPage
