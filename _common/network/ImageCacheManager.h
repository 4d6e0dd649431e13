#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "_common/Singleton.h"

namespace engine {
class Image;
}

// Remote pictures (the promoted apps' icons): decoded images kept by URL for the run, and a
// copy of each picture's bytes in the cache folder so that the next start needs no download.
// Main thread only.
class ImageCacheManager : public Singleton<ImageCacheManager> {
public:
    using ImagePtr = std::shared_ptr<const engine::Image>;

    // The cache file of a URL: one plain file name in the cache folder, distinct per URL
    // whatever characters the URL holds.
    std::string getLocalFileNameFromUrl(const std::string& url);
    bool isExistLocalCacheFileFromUrl(const std::string& url);
    // The decoded cache file, or null when there is none; a file that does not decode is
    // deleted (the next load fetches the picture again).
    ImagePtr getLocalCacheImageFromUrl(const std::string& url);
    // Keeps the bytes as the URL's cache file, written atomically, once they decode as a
    // picture; without bytes they are downloaded first. True when a good file is there.
    bool saveLocalCacheFileFromUrl(const std::string& url, const std::vector<char>* data);
    void removeLocalCacheFileFromUrl(const std::string& url);

    ImagePtr getImageFromPath(const char* path);
    // Null for a URL that failed before, else the image kept under it (or null).
    ImagePtr getImageFromUrl(const char* url);
    // A null image marks the key as failed.
    void addImage(ImagePtr image, const char* key);
    void clear();

    // Names kept from a URL's own characters before the distinguishing hash.
    static constexpr std::size_t NAME_PREFIX = 80;

private:
    std::map<std::string, ImagePtr> images;
    std::set<std::string> failedKeys;
};
