#pragma once

#include <string>

namespace httplib {
class Server;
}

// Serves a built web page (`zandoriks-services --web DIR`): the files under DIR by GET, "/" as
// index.html, with their MIME types, gzip transfer when the browser takes it (a precompressed
// "FILE.gz" beside the file, else compressed on the fly), and the cross-origin isolation the
// page's threads need. Text goes compressed by the HTTP library itself (gzip or brotli). Only
// regular files inside DIR; anything else is 404.
namespace webPage {

// Installs the handlers after the services' own routes, which keep precedence.
void install(httplib::Server& server, const std::string& dir);

// The MIME type for a file name ("application/octet-stream" when unknown).
[[nodiscard]] std::string mimeTypeOf(const std::string& name);
// Whether a body of this type is compressed here (not PNG, not the text the HTTP library
// compresses on its own).
[[nodiscard]] bool isCompressible(const std::string& mimeType);
// gzip of `data` (RFC 1952); empty when zlib fails.
[[nodiscard]] std::string gzip(const std::string& data);

}  // namespace webPage
