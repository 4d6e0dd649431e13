/*
 * Reads request bodies with a size cap, splits URL-encoded forms and checks UTF-8. Handlers call
 * read first; when it returns false the error reply is already set and they must just return.
 * parseForm then splits at & and =, decodes each part and only afterwards validates it, since
 * percent escapes can produce arbitrary bytes.
 */
#include "server/RequestBody.h"

#include "server/HttpServer.h"

namespace requestbody {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An incomplete or non-hex escape is kept as it stands: "100%" stays "100%", while "%41" becomes
// "A".
std::string decode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

bool read(const httplib::ContentReader& reader, httplib::Response& res, std::string& out) {
    bool tooLarge = false;
    const bool whole = reader([&](const char* data, size_t length) {
        // Checked before appending, so the body never grows past kMaxBody even when the sender
        // declared no length.
        if (out.size() + length > kMaxBody) {
            tooLarge = true;
            return false;
        }
        out.append(data, length);
        return true;
    });
    if (whole && !tooLarge) return true;
    // The library has already said 413 when a declared length was too large.
    const int status = tooLarge || res.status == 413 ? 413 : 400;
    res.status = status;
    res.set_header("Connection", "close");
    res.set_content(std::string("{\"RT\":\"ERR\",\"code\":") + (status == 413 ? "6" : "2") + "}",
                    "application/json");
    // Unread bytes may remain on the connection and would otherwise be taken for the next request.
    HttpServer::closeAfterReply();
    return false;
}

bool parseForm(const std::string& body, std::map<std::string, std::string>& fields) {
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        // Splitting comes before decoding, so an escaped %26 or %3D stays part of a value.
        const std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            const std::string name = decode(pair.substr(0, eq));
            const std::string value = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
            if (!isUtf8(name) || !isUtf8(value)) return false;
            fields.emplace(name, value);
        }
        start = end + 1;
    }
    return true;
}

bool isUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned c = *p;
        size_t extra = 0;
        // The smallest code point that needs this length: C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        unsigned min = 0;
        unsigned code = 0;
        if (c < 0x80) {
            ++p;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            extra = 1, min = 0x80, code = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2, min = 0x800, code = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        // The lead byte and its extra bytes must all lie before end; this test keeps p[i] in
        // bounds.
        if (static_cast<size_t>(end - p) <= extra) return false;
        for (size_t i = 1; i <= extra; ++i) {
            if ((p[i] & 0xc0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3f);
        }
        // Overlong forms, surrogates and code points past Unicode are not UTF-8.
        if (code < min || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return false;
        p += extra + 1;
    }
    return true;
}

size_t characters(const std::string& utf8) {
    size_t n = 0;
    // Continuation bytes look like 10xxxxxx and are skipped, so the two-byte é counts as 1. The
    // text is not validated.
    for (unsigned char c : utf8)
        if ((c & 0xc0) != 0x80) ++n;
    return n;
}

}  // namespace requestbody
