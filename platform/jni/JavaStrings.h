#pragma once

#include <string>
#include <string_view>

// Java strings are UTF-16; JNI's own UTF-8 calls speak Java's modified UTF-8 (NUL as two bytes,
// characters beyond the BMP as two encoded surrogates), which is not the UTF-8 the game keeps.
// Bytes that are not UTF-8 and lone surrogates become U+FFFD; NUL passes both ways.
[[nodiscard]] std::u16string utf8ToUtf16(std::string_view text);
[[nodiscard]] std::string utf16ToUtf8(std::u16string_view text);
