/*
 * Checks, reads and replaces files by full path, leaving the reading and writing to the engine's
 * FileUtils.
 */
#include "_common/FileAccess.h"

#include <sys/stat.h>

#include "engine/io/FileUtils.h"

bool isFileExist(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts, while a folder does not.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> readWholeFile(const std::string& path) {
    if (!isFileExist(path)) return std::nullopt;
    return engine::FileUtils::getInstance()->getStringFromFile(path);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, bool syncToStorage) {
    return engine::FileUtils::getInstance()->writeFileAtomically(path, bytes.data(), bytes.size(),
                                                                 syncToStorage);
}
