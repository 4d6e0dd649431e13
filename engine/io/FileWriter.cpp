/*
 * Replaces, appends to and reads files while refusing anything that is not a regular file. A
 * replacement is written in full to a temporary file beside the target, flushed if asked, closed,
 * and only then renamed over the target, so a reader sees either the old content or the new.
 * Appending and reading open the path directly, without following a link in its last part, and
 * check the type on the open descriptor. The one piece of shared state is the replace gate, a
 * callback guarded by a mutex.
 */
#include "engine/io/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A static inside a function is built on first use, so the gate and its mutex work even when
// called during the start-up of other static objects.
std::mutex& replaceGateMutex() {
    static std::mutex mutex;
    return mutex;
}

FileWriter::ReplaceGate& replaceGate() {
    static FileWriter::ReplaceGate gate;
    return gate;
}

// With no gate set, each path passes. The gate runs while the mutex is held, so it must not call
// setReplaceGate() or replace(), which would lock the same mutex again.
bool passesReplaceGate(const std::string& path) {
    std::lock_guard lock(replaceGateMutex());
    return !replaceGate() || replaceGate()(path);
}

// Anything larger is not a file this game reads whole.
constexpr off_t kMaxReadSize = off_t{1} << 30;

// Returns string literals, so the pointer stays valid for any caller. Meant for modes already
// known not to be regular.
const char* notRegularReason(mode_t mode) {
    return S_ISDIR(mode)   ? "it is a folder"
           : S_ISLNK(mode) ? "it is a symbolic link"
                           : "it is not a regular file (a device, pipe or socket)";
}

// Nothing, or a regular file: the rename of a replacement would put a file in place of a
// device, pipe, folder or link, which is never what writing a file meant.
bool isReplaceable(const std::string& path, std::string& why) {
    // lstat() looks at a link itself, where stat() would report its target. A failed lookup counts
    // as nothing there; a folder that cannot be used then shows up when the temporary file is
    // created.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return true;
    if (S_ISREG(info.st_mode)) return true;
    why = notRegularReason(info.st_mode);
    return false;
}

bool hasFileName(const std::string& path) {
    return !path.empty() && path.back() != '/';
}

// "save.json" gives ".", "/save.json" gives "/", and "/data/save.json" gives "/data".
std::string parentFolder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write() may take fewer bytes than offered: if it takes 60 of 100, the loop offers the other 40
// from data + 60. On false, errno still holds the reason and part of the data may be written.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool FileWriter::replace(const std::string& path, const void* data, size_t size,
                         bool syncToStorage) {
    // Null data with size 0 is allowed and produces an empty file.
    if (!hasFileName(path) || (data == nullptr && size > 0)) {
        logError("FileWriter: refusing to write '%s': no file name or no data", path.c_str());
        return false;
    }
    if (std::string why; !isReplaceable(path, why)) {
        logError("FileWriter: refusing to write '%s': %s", path.c_str(), why.c_str());
        return false;
    }
    // mkstemp opens with O_EXCL, so the temporary is always a new file of ours, never a link.
    std::string temp = path + ".tmp.XXXXXX";
    // mkstemp() fills in the six letters in place, so temp then holds the real name. It lies in
    // the target's own folder because rename() cannot cross file systems.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        logError("FileWriter: cannot create a temporary file beside '%s': %s", path.c_str(),
                 std::strerror(errno));
        return false;
    }
    // mkstemp makes the file private; the data files are ordinary user files.
    ::fchmod(fd, 0644);
    bool ok = writeAll(fd, static_cast<const uint8_t*>(data), size);
    // The content must reach storage before the rename; otherwise a power cut could leave the new
    // name on a file with missing data.
    if (ok && syncToStorage) ok = ::fsync(fd) == 0;
    // close() may overwrite errno, so the reason is kept for the log line.
    const int savedErrno = errno;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        logError("FileWriter: writing '%s' failed: %s", path.c_str(), std::strerror(savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    // Asked at the last moment, with the temporary file complete and closed. A refusal leaves the
    // target with its old content.
    if (!passesReplaceGate(path)) return false;
    // rename() replaces a link that appeared since the check by the file itself; it never
    // writes through one.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        logError("FileWriter: cannot replace '%s': %s", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (syncToStorage) {
        // The rename itself lives in the folder's entry list; flush that too.
        const int dirFd = ::open(parentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
    return true;
}

// An empty gate lifts the check. The call waits for a gate that is running in another thread.
void FileWriter::setReplaceGate(ReplaceGate gate) {
    std::lock_guard lock(replaceGateMutex());
    replaceGate() = std::move(gate);
}

// Tries the step most likely to fail by creating a temporary file and removing it again, which
// leaves the target untouched. The answer holds only for this moment, and the replace gate is not
// consulted.
bool FileWriter::canReplace(const std::string& path, std::string& why) {
    if (!hasFileName(path)) {
        why = "no file name";
        return false;
    }
    if (!isReplaceable(path, why)) return false;
    std::string temp = path + ".tmp.XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        why = std::string("cannot create a file in its folder: ") + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(temp.c_str());
    return true;
}

// Creates the file when it is missing. O_APPEND puts each write at the current end of the file.
// Unlike replace(), a failure midway can leave part of the bytes behind.
bool FileWriter::append(const std::string& path, std::string_view bytes) {
    if (!hasFileName(path)) {
        logError("FileWriter: refusing to append to '%s': no file name", path.c_str());
        return false;
    }
    // O_NONBLOCK keeps a pipe planted at the path from stalling the game in open().
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Saved first, because the lstat() below, made only to word the log line better, may
        // change errno.
        const int error = errno;
        struct stat planted {};
        const bool notRegular = ::lstat(path.c_str(), &planted) == 0 && !S_ISREG(planted.st_mode);
        logError("FileWriter: refusing to append to '%s': %s", path.c_str(),
                 notRegular ? notRegularReason(planted.st_mode) : std::strerror(error));
        return false;
    }
    struct stat info {};
    // Opening can succeed on a device, or on a pipe that has a reader, so the type is checked on
    // the descriptor before a byte is written.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        logError("FileWriter: refusing to append to '%s': %s", path.c_str(),
                 notRegularReason(info.st_mode));
        ::close(fd);
        return false;
    }
    bool ok = writeAll(fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const int savedErrno = errno;
    if (::close(fd) != 0) ok = false;
    if (!ok)
        logError("FileWriter: appending to '%s' failed: %s", path.c_str(),
                 std::strerror(savedErrno));
    return ok;
}

// Takes the path as it stands. A missing file gives nullopt silently, as that is an ordinary case;
// other failures to open or read are logged. An empty file gives an empty string.
std::optional<std::string> FileWriter::readOwnFile(const std::string& path) {
    if (!hasFileName(path)) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            logWarning("FileWriter: not reading '%s': %s", path.c_str(),
                       errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
        }
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxReadSize) {
        logWarning("FileWriter: not reading '%s': %s", path.c_str(),
                   S_ISREG(info.st_mode) ? "it is too large" : notRegularReason(info.st_mode));
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            logWarning("FileWriter: read of '%s' failed: %s", path.c_str(), std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        // The file may have grown since fstat(), so the limit is applied again before each chunk
        // is added.
        if (static_cast<off_t>(bytes.size()) + n > kMaxReadSize) {
            logWarning("FileWriter: '%s' grew too large while reading", path.c_str());
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

}  // namespace engine
