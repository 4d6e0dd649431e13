#pragma once

#include <array>
#include <string_view>

namespace assetgen::text {

// The ten languages the game offers: the code used in the translation source, the column
// header the game's reader looks for, and the code in the names of the key-value files.
struct Language {
    std::string_view code;
    std::string_view csvHeader;
    std::string_view iso;
};

// English first: the reader only finds the English fall-back column if it comes before the
// column of the selected language.
inline constexpr std::array<Language, 10> kLanguages = {{
    {"en", "English", "en"},
    {"ja", "Japanese", "ja"},
    {"ko", "Korean", "ko"},
    {"es", "Spanish", "es"},
    {"pt", "Portuguese", "pt"},
    {"ru", "Russian", "ru"},
    {"de", "German", "de"},
    {"fr", "French", "fr"},
    {"it", "Italian", "it"},
    {"zh", "Chinese", "zh"},
}};

inline constexpr size_t kLanguageCount = kLanguages.size();

}  // namespace assetgen::text
