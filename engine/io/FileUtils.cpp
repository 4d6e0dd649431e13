/*
 * Turns file names into real paths, and reads, writes, moves and clears files through POSIX calls.
 * A read goes from a name through fullPathForFilename() to a path, which getDataFromFile() then
 * loads whole; getStringFromFile() converts that result. Writes take their path as given, without
 * the search list, and are passed on to FileWriter, which is also notified when a file is removed,
 * renamed or set aside. The search list and the writable folder are shared between threads under
 * one mutex. That mutex is not recursive, so code holding it must not call a method that locks it
 * again.
 */
#include "engine/io/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/FileWriter.h"

namespace engine {

namespace {

// Anything larger is not a file this game reads whole; refusing keeps a bad name from
// exhausting memory.
constexpr int64_t kMaxReadSize = int64_t{1} << 30;

// stat() follows links, so a link to a regular file counts. A path that cannot be examined gives
// false, just as a folder or device does.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// The instance is built on the first call, and the language guarantees a single construction even
// when several threads arrive together.
FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : _writablePath(defaultWritablePath()) {}

// Lets callers join folder and name by plain concatenation. An empty path stays empty, because a
// lone slash would turn the current folder into the root.
std::string FileUtils::withTrailingSlash(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

// Only builds the name; the folder is not created here. A relative XDG_DATA_HOME is passed over:
// "/data" gives "/data/zandoriks/", while "data" falls through to HOME.
std::string FileUtils::defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return withTrailingSlash(xdg) + "zandoriks/";
    const char* home = std::getenv("HOME");
    if (home && *home) return withTrailingSlash(home) + ".local/share/zandoriks/";
    // No home at all (a bare service account): stay beside the program.
    return "./zandoriks-data/";
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(_mutex);
    _searchPaths.clear();
    for (const auto& p : paths) _searchPaths.push_back(withTrailingSlash(p));
}

// With front set, the folder is tried before those already listed, so its files hide files of the
// same name further down.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard lock(_mutex);
    const std::string normal = withTrailingSlash(path);
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), normal);
    } else {
        _searchPaths.push_back(normal);
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(_mutex);
    return _searchPaths;
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

// With the folders "mods/" and "res/", "a.png" is tried as "mods/a.png" and then "res/a.png"; the
// first regular file wins. Folders and devices are skipped like missing names.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    const bool direct =
        isAbsolutePath(filename) || filename.rfind("./", 0) == 0 || filename.rfind("../", 0) == 0;
    if (direct) return isRegularFile(filename) ? filename : std::string();
    // Names checked as they are have returned by now and need no lock. From here the list must not
    // change while it is walked.
    std::lock_guard lock(_mutex);
    if (_searchPaths.empty()) return isRegularFile(filename) ? filename : std::string();
    for (const auto& folder : _searchPaths) {
        std::string candidate = folder + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    return !path.empty() && isDirectory(path);
}

// Reads the size from the file system without opening the file. The file may vanish between the
// lookup and stat(), which also gives -1.
int64_t FileUtils::getFileSize(const std::string& filename) const {
    const std::string full = fullPathForFilename(filename);
    struct stat st {};
    if (full.empty() || ::stat(full.c_str(), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

// Resolves the name, then reads in chunks until end of file. Each way out after open() has to
// close the descriptor, since nothing here does it automatically.
std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& filename) const {
    const std::string full = fullPathForFilename(filename);
    if (full.empty()) {
        logWarning("FileUtils: '%s' not found", filename.c_str());
        return std::nullopt;
    }
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        logWarning("FileUtils: cannot open '%s': %s", full.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    // Asking the open descriptor rather than the path means the size belongs to the very file
    // being read, even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || st.st_size > kMaxReadSize) {
        logWarning("FileUtils: '%s' is unreadable or too large", full.c_str());
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    // The reported size only saves reallocations. The loop trusts read() alone, so a file that
    // grows or shrinks meanwhile still yields what was actually read.
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the call before any byte arrived, so it is simply tried again.
            if (errno == EINTR) continue;
            logWarning("FileUtils: read of '%s' failed: %s", full.c_str(), std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        // Checked before the chunk is added, so the buffer never passes the limit; exactly
        // 1073741824 bytes are still accepted.
        if (static_cast<int64_t>(bytes.size()) + n > kMaxReadSize) {
            logWarning("FileUtils: '%s' grew too large while reading", full.c_str());
            ::close(fd);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
    auto bytes = getDataFromFile(filename);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard lock(_mutex);
    return _writablePath;
}

// An empty path goes back to the default folder. From "/home/u", "saves/../data" becomes
// "/home/u/data/". If the path cannot be made absolute, it is kept as given.
void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard lock(_mutex);
    if (path.empty()) {
        _writablePath = defaultWritablePath();
        return;
    }
    // Kept absolute, so that a later change of the current folder cannot move the player's data.
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(path, ec);
    _writablePath = withTrailingSlash(ec ? path : absolute.lexically_normal().string());
}

// Success is judged by looking at the path afterwards, because create_directories() also returns
// false when the folder already existed.
bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (isDirectory(path)) return true;
    logWarning("FileUtils: cannot create folder '%s': %s", path.c_str(),
               ec ? ec.message().c_str() : "a file is in the way");
    return false;
}

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, size_t size,
                                    bool syncToStorage) const {
    return FileWriter::replace(path, data, size, syncToStorage);
}

bool FileUtils::canReplaceFile(const std::string& path, std::string& why) const {
    return FileWriter::canReplace(path, why);
}

namespace {

// "<file>.tmp.XXXXXX" with mkstemp's six letters or digits.
bool isAtomicWriteTemporary(const std::string& name) {
    // For "save.json.tmp.a1B2c3", 20 characters long, the mark must start at 20 - 6 - 5 = 9, right
    // after "save.json". A name of 11 characters or fewer is refused, as nothing would stand
    // before the mark.
    constexpr std::string_view kMark = ".tmp.";
    constexpr std::size_t kLetters = 6;
    if (name.size() <= kMark.size() + kLetters) return false;
    const std::size_t mark = name.size() - kLetters - kMark.size();
    if (name.compare(mark, kMark.size(), kMark) != 0) return false;
    for (std::size_t i = name.size() - kLetters; i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

}  // namespace

// Deletes by name pattern alone, so a temporary that a running writer still needs would be removed
// too.
int FileUtils::removeStaleTemporaryFiles(const std::string& folder) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    // symlink_status() does not follow links, so a folder that is itself a link is left alone and
    // gives 0.
    if (folder.empty() || !fs::is_directory(fs::symlink_status(folder, ec))) return 0;
    int removed = 0;
    // Links to folders are not followed, so nothing outside `folder` is looked at.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // An error while advancing ends the walk early; files removed until then still count.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        std::error_code statError;
        // is_regular_file() looks through a link to its target, so links need the second test.
        if (!entry.is_regular_file(statError) || entry.is_symlink(statError)) continue;
        if (!isAtomicWriteTemporary(entry.path().filename().string())) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    if (removed > 0) {
        logInfo("FileUtils: removed %d temporary file(s) left by interrupted saves in '%s'",
                removed, folder.c_str());
    }
    return removed;
}

// An empty vector may hand over a null pointer, which FileWriter::replace() accepts when the size
// is 0.
bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
    return writeFileAtomically(path, data.data(), data.size());
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeFileAtomically(path, text.data(), text.size());
}

// FileWriter is notified only when a file was really removed, not when it was already missing.
bool FileUtils::removeFile(const std::string& path) const {
    if (path.empty()) return false;
    if (::unlink(path.c_str()) == 0) {
        FileWriter::notifyWritten(path);
        return true;
    }
    if (errno == ENOENT) return true;
    logWarning("FileUtils: cannot remove '%s': %s", path.c_str(), std::strerror(errno));
    return false;
}

// Tries "<path>.corrupt", then the suffixes ".1" to ".999", and gives up with an empty string. The
// file gets its new name by a hard link before the old name is dropped, so its content has a name
// throughout.
std::string FileUtils::keepAside(const std::string& path) const {
    constexpr int kMaxCopies = 1000;
    for (int n = 0; n < kMaxCopies; ++n) {
        std::string aside = path + ".corrupt";
        if (n > 0) aside += "." + std::to_string(n);
        // A hard link fails on an existing name, where a rename would replace it.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            FileWriter::notifyWritten(path);
            return aside;
        }
        // An earlier copy holds this name, so the next number is tried.
        if (errno == EEXIST) continue;
        // Only errors that can mean hard links do not work here lead to the fallback. Others, such
        // as a missing source file, would fail for each number as well.
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV) break;
        // A file system without hard links: check, then rename.
        std::error_code error;
        if (std::filesystem::exists(aside, error)) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) {
            FileWriter::notifyWritten(path);
            return aside;
        }
        break;
    }
    return {};
}

// An existing file at the target is replaced without asking, unlike in keepAside().
bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    if (::rename(from.c_str(), to.c_str()) == 0) {
        FileWriter::notifyWritten(to);
        return true;
    }
    logWarning("FileUtils: cannot rename '%s' to '%s': %s", from.c_str(), to.c_str(),
               std::strerror(errno));
    return false;
}

}  // namespace engine
