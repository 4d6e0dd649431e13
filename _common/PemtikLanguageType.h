#pragma once

// The languages of the localization layer. The values are stored in the user record and passed
// around as plain ints, so they never change.
enum PemtikLanguageType : int {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_CHINESE = 1,
    LANGUAGE_FRENCH = 2,
    LANGUAGE_ITALIAN = 3,
    LANGUAGE_GERMAN = 4,
    LANGUAGE_SPANISH = 5,
    LANGUAGE_DUTCH = 6,
    LANGUAGE_RUSSIAN = 7,
    LANGUAGE_KOREAN = 8,
    LANGUAGE_JAPANESE = 9,
    LANGUAGE_HUNGARIAN = 10,
    LANGUAGE_PORTUGUESE = 11,
    LANGUAGE_ARABIC = 12,
    LANGUAGE_NORWEGIAN = 13,
    LANGUAGE_POLISH = 14,
    LANGUAGE_THAI = 15,
    // Not a language: follow the device's language.
    LANGUAGE_AUTO = 9999,
};

inline constexpr int kPemtikLanguageCount = 16;
