/*
 * Builds paths below the writable and external storage folders and creates the folders they need
 * on the way. The document and cache paths share underWritable(), while getSDCardPath() picks its
 * own base from the paths reported through the setters. createFolder() works upwards to the first
 * existing parent, removeFolder() downwards before it removes the folder itself.
 */
#include "_common/PathManager.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/FileUtils.h"

namespace {

// An empty path stays empty, as getSDCardPath() reads that as "not reported"; adding "/" would
// turn it into the root.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isFolder(const std::string& path) {
    return engine::FileUtils::getInstance()->isDirectoryExist(path);
}

}  // namespace

std::string PathManager::underWritable(const char* folder, const char* sub) {
    std::string path = engine::FileUtils::getInstance()->getWritablePath() + folder;
    if (sub) path += sub;
    // Only the folders of the path: a trailing file name is not created.
    const size_t slash = path.find_last_of('/');
    // The cut keeps the last slash, which createFolder() relies on. For sub "shots/1.png" it
    // creates "document/shots/" and leaves the file alone.
    createFolder(path.substr(0, slash + 1));
    return path;
}

std::string PathManager::getDocumentPath(const char* sub) {
    return underWritable("document/", sub);
}

std::string PathManager::getCachePath(const char* sub) {
    return underWritable("cache/", sub);
}

std::string PathManager::getConfigPath() {
    return getDocumentPath("config/");
}

std::string PathManager::getSDCardPath(const char* sub) {
    std::string base = _externalPath.empty() ? std::string("/mnt/sdcard/") : _externalPath;
    // Tested on each call, so the base can change between calls when storage appears or goes away.
    if (!isFolder(base)) {
        if (isFolder("/sdcard/")) {
            base = "/sdcard/";
        } else {
            // Never a bare relative path: without a reported internal path, use the writable one.
            base = _internalPath.empty() ? engine::FileUtils::getInstance()->getWritablePath()
                                         : _internalPath;
        }
    }
    std::string path = base + (sub ? sub : "");
    const size_t slash = path.find_last_of('/');
    createFolder(path.substr(0, slash + 1));
    return path;
}

bool PathManager::isExist(const char* path) {
    return path && engine::FileUtils::getInstance()->isFileExist(path);
}

bool PathManager::isExist(std::string& path) {
    return engine::FileUtils::getInstance()->isFileExist(path);
}

// Creates parents first: for "/data/app/x/" with "/data/app/" present, the recursive call returns
// true at once and only "x" is made.
bool PathManager::createFolder(std::string path) {
    if (path.empty()) return false;
    if (isFolder(path)) return true;
    const std::string trimmed = path.substr(0, path.size() - 1);
    const size_t slash = trimmed.find_last_of('/');
    // Ends the recursion below the root: "/sdcard/" is accepted when it exists but not created.
    if (slash == std::string::npos || slash == 0) return false;
    if (!createFolder(trimmed.substr(0, slash + 1))) return false;
    // The second test accepts a folder that something else created in the meantime, which makes
    // mkdir fail.
    return ::mkdir(trimmed.c_str(), 0777) == 0 || isFolder(path);
}

int PathManager::removeFolder(std::string path) {
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return -1;
    int result = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Following ".." would empty the parent folder.
        if (name == "." || name == "..") continue;
        const std::string child = path + "/" + name;
        // lstat, not stat: a link to a folder elsewhere is removed, never followed into.
        struct stat st {};
        if (::lstat(child.c_str(), &st) != 0) {
            result = -1;
        } else if (S_ISDIR(st.st_mode)) {
            result = removeFolder(child);
        } else {
            result = ::unlink(child.c_str());
        }
        // Stops at the first failure; entries removed before it stay removed.
        if (result != 0) {
            ::closedir(dir);
            return result;
        }
    }
    ::closedir(dir);
    // rmdir takes only an empty folder, so it has to come last.
    return ::rmdir(path.c_str());
}

void PathManager::setInternalPath(std::string path) {
    _internalPath = withSlash(std::move(path));
}

void PathManager::setSDCardPath(std::string path) {
    _externalPath = withSlash(std::move(path));
}
