#pragma once

#include <string>

#include "_common/Singleton.h"

// Names the game's writable folders under the engine's writable path and creates them on
// demand: the document folder (records, configuration, screenshot), the cache folder
// (downloaded pictures) and the external storage folder. Every folder path ends with "/".
class PathManager : public Singleton<PathManager> {
public:
    PathManager() = default;

    // Writable path + "document/" + sub (sub may be null), every missing folder created.
    // Creation failures are not reported here: the later file operation fails instead.
    std::string getDocumentPath(const char* sub = nullptr);
    // Writable path + "cache/" + sub, created in the same way.
    std::string getCachePath(const char* sub = nullptr);
    // getDocumentPath("config/").
    std::string getConfigPath();
    // The external storage base + sub, created. The base is the path the platform reported,
    // else "/mnt/sdcard/"; when that does not exist, "/sdcard/" if it exists, else the internal
    // path (the writable path while the platform has reported none).
    std::string getSDCardPath(const char* sub = nullptr);

    // The engine's file-exists test.
    bool isExist(const char* path);
    bool isExist(std::string& path);

    // `path` ends with "/". True when the folder exists afterwards; false for an empty path or
    // one without a parent folder.
    bool createFolder(std::string path);
    // Removes the folder and everything in it: 0 on success, -1 when it cannot be opened,
    // otherwise the result of the first call that failed.
    int removeFolder(std::string path);

    // As reported by the platform; a trailing "/" is added when missing.
    void setInternalPath(std::string path);
    void setSDCardPath(std::string path);
    [[nodiscard]] const std::string& getInternalPath() const { return _internalPath; }

private:
    std::string underWritable(const char* folder, const char* sub);

    std::string _internalPath;
    std::string _externalPath;
};
