#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Finds read-only assets through an ordered list of search paths and owns the one writable
// folder. Safe to call from any thread: worker threads read cached files too.
class FileUtils {
public:
    static FileUtils* getInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // Folders tried in order for relative names; each gets a trailing "/". With none set, a
    // relative name is taken relative to the current directory.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    [[nodiscard]] std::vector<std::string> getSearchPaths() const;

    // The path of the first existing file for `filename`; empty when there is none. Absolute
    // names and names starting with "./" or "../" are checked as they are.
    [[nodiscard]] std::string fullPathForFilename(const std::string& filename) const;
    [[nodiscard]] bool isFileExist(const std::string& filename) const;
    [[nodiscard]] bool isDirectoryExist(const std::string& path) const;
    [[nodiscard]] static bool isAbsolutePath(const std::string& path);
    // Size in bytes of the resolved file, -1 when it does not exist.
    [[nodiscard]] int64_t getFileSize(const std::string& filename) const;

    // The whole file, resolved through the search paths; nullopt (and one log line) when it
    // cannot be read. An empty file gives an empty buffer.
    [[nodiscard]] std::optional<std::vector<uint8_t>> getDataFromFile(
        const std::string& filename) const;
    [[nodiscard]] std::optional<std::string> getStringFromFile(const std::string& filename) const;

    // The folder for everything the game writes, always ending with "/". Defaults to
    // $XDG_DATA_HOME/zandoriks/ or ~/.local/share/zandoriks/; the host's --data-dir sets it.
    // A relative path is made absolute against the current folder.
    [[nodiscard]] std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Creates the folder and every missing parent; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;

    // FileWriter::replace(): `path` replaced as a whole or not at all, through a flushed
    // temporary file; a folder, device, pipe or link there is refused.
    bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                             bool syncToStorage = true) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    // FileWriter::canReplace(): whether writeFileAtomically() could replace `path` now.
    [[nodiscard]] bool canReplaceFile(const std::string& path, std::string& why) const;
    // Removes the temporary files that writers killed inside writeFileAtomically() left in
    // `folder` and its sub-folders (symbolic links are not followed, only regular files named
    // as those temporaries go). Call it at start-up, before anything writes. The number removed.
    int removeStaleTemporaryFiles(const std::string& folder) const;

    // True when the file is gone afterwards (a missing file counts as removed).
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& from, const std::string& to) const;
    // Moves a file that could not be read out of the way, to "<path>.corrupt" or, when that is
    // taken by an earlier one, "<path>.corrupt.1", ".2", ... (never over an existing file).
    // The new path, or "" when it could not be moved (the caller says so).
    std::string keepAside(const std::string& path) const;

private:
    FileUtils();

    static std::string withTrailingSlash(const std::string& path);
    static std::string defaultWritablePath();

    mutable std::mutex _mutex;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
};

}  // namespace engine
