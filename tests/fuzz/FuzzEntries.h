#pragma once

// The bodies of the fuzz targets. Each takes arbitrary bytes, runs one parser on them and
// checks what must hold for every input; a broken rule aborts (the fuzzer reports it, the
// corpus replay test fails). Shared by the fuzzers and the replay test.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "_common/AESCodec.h"
#include "_common/HexText.h"
#include "_common/LocalizeParsers.h"
#include "_common/StrUtil.h"

namespace fuzz {

inline void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz rule broken: %s\n", what);
        std::abort();
    }
}

inline std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Hex decoding and the record codec on arbitrary file contents.
inline void hexDecoder(const uint8_t* data, size_t size) {
    const std::string_view text = asText(data, size);
    const std::vector<uint8_t> bytes = hexDecode(text);
    require(bytes.size() == size / 2, "two characters per byte");
    const std::string again = hexEncode(bytes.data(), bytes.size());
    require(hexDecode(again) == bytes, "encode then decode gives the bytes back");
    // Any content decrypts to something without failing.
    (void)AESDecrypt(text, "wrmqTK1700000000.1.00001");
    // Encrypting the text and decrypting it gives the text without trailing white space.
    if (text.find('\0') == std::string_view::npos) {
        const std::string cipher = AESEncrypt(text, "fuzz key");
        require(cipher.size() % 32 == 0, "whole blocks");
        std::string padded(text);
        padded.append((16 - padded.size() % 16) % 16, ' ');
        require(AESDecrypt(cipher, "fuzz key") == StrUtil::TrimRight(StrUtil::TrimRight(padded)),
                "round trip");
    }
}

// The CSV tables and the field splitter.
inline void csvReader(const uint8_t* data, size_t size) {
    const std::string_view text = asText(data, size);
    for (const char* header : {"Korean", "English", static_cast<const char*>(nullptr)}) {
        std::map<std::string, std::string> table;
        parseLocalizedCsv(text, header, table);
        for (const auto& [key, value] : table) {
            require(!value.empty(), "empty cells store nothing");
            require(value.find("\\n") == std::string::npos, "escapes are replaced");
        }
    }
    const std::string line(text.substr(0, text.find('\n')));
    const std::vector<std::string> fields = StrUtil::getTokens(line, ',');
    require(!fields.empty(), "at least one field");
    if (line.find('"') == std::string::npos) {
        std::string joined;
        for (size_t i = 0; i < fields.size(); ++i) joined += (i ? "," : "") + fields[i];
        require(joined == line, "unquoted fields join back to the line");
    }
}

// The "Localized_xx" key-value files.
inline void keyValues(const uint8_t* data, size_t size) {
    std::map<std::string, std::string> table;
    parseLocalizedKeyValues(asText(data, size), table);
    for (const auto& [key, value] : table) {
        require(key.empty() || (key.front() != '"' && key.back() != '"'), "key unquoted");
        require(key.find('\n') == std::string::npos, "one line per entry");
        require(key.find("//") == std::string::npos && value.find("//") == std::string::npos,
                "comment lines skipped");
        require(value.find("\\n") == std::string::npos, "escapes are replaced");
    }
}

}  // namespace fuzz
