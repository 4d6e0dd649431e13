/*
 * Escapes text for use in a URL byte by byte, so a UTF-8 é (C3 A9) becomes %C3%A9.
 */
#include <cctype>

#include "platform/net/ServiceHttp.h"

std::string percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, since a negative char would break both isalnum and the hex index.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}
