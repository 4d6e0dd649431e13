/*
 * Loads sprite sheets from plists into a table of frames by name, and remembers which names each
 * file supplied so that a sheet can be dropped as a whole. A load reads the plist, gets the
 * texture, then builds each frame and stores it through addSpriteFrame. The table owns one
 * reference per frame, given back on removal, replacement or destruction. The per-file record is
 * keyed by full path and doubles as the test for a sheet being loaded.
 */
#include "engine/render/SpriteFrameCache.h"

#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/Value.h"
#include "engine/render/PlistGeometry.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Keeps the trailing slash so a file name can be appended directly: ui/menu.plist gives ui/, and a
// path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Null when the rectangle is missing, a geometry string does not parse or the frame is refused. An
// absent sourceSize falls back to the rectangle's size. The result is autoreleased, so the caller
// must retain it to keep it.
SpriteFrame* frameFrom(const Value& entry, Texture2D* texture) {
    const Value* frame = entry.find("frame");
    if (!frame) return nullptr;
    const auto rect = PlistGeometry::parseRect(frame->asString());
    if (!rect) return nullptr;
    Vec2 offset;
    if (const Value* o = entry.find("offset")) {
        auto p = PlistGeometry::parsePoint(o->asString());
        if (!p) return nullptr;
        offset = *p;
    }
    Size source = rect->size;
    if (const Value* s = entry.find("sourceSize")) {
        auto sz = PlistGeometry::parseSize(s->asString());
        if (!sz) return nullptr;
        source = *sz;
    }
    const bool rotated = entry.find("rotated") && entry["rotated"].asBool(false);
    SpriteFrame* made = SpriteFrame::createWithTexture(texture, *rect, rotated, offset, source);
    if (!made) return nullptr;
    made->setOpaque(entry.find("opaque") && entry["opaque"].asBool(false));
    if (const Value* v = entry.find("vertices")) {
        // Reads x y pairs until one fails. Stray text such as the x in "0 0 10 0 x" stops the loop
        // before the end of the string, so eof() is false and the outline is never set.
        std::istringstream in(v->asString());
        std::vector<Vec2> points;
        float x = 0.f, y = 0.f;
        while (in >> x >> y) points.emplace_back(x, y);
        // A bad outline only costs speed: the frame is drawn whole.
        if (!in.eof() || !made->setOutline(std::move(points)))
            logWarning("sprite sheet: a frame's outline is malformed; drawing it whole");
    }
    return made;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

SpriteFrameCache::~SpriteFrameCache() {
    for (auto& [name, frame] : _frames) frame->release();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // A loaded sheet is not read again, so frames removed from it by name stay gone until the
    // whole sheet is removed and loaded anew.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    const Value doc = PlistReader::readFile(plist);
    if (doc.getType() != Value::Type::Map) {
        logError("sprite sheet: cannot read %s", plist.c_str());
        return false;
    }
    const Value* frames = doc.find("frames");
    if (!frames || frames->getType() != Value::Type::Map) {
        logError("sprite sheet: %s has no frames dictionary", plist.c_str());
        return false;
    }
    const int format = doc["metadata"]["format"].asInt(2);
    if (format != 1 && format != 2) {
        logError("sprite sheet: %s is format %d; only 1 and 2 are read", plist.c_str(), format);
        return false;
    }
    std::string textureFile = doc["metadata"]["textureFileName"].asString();
    if (textureFile.empty()) {
        // Sheets without metadata name their picture after themselves.
        textureFile = plist.substr(0, plist.find_last_of('.')) + ".png";
    } else {
        // The picture's name is relative to the plist: ui/menu.plist naming menu.png loads
        // ui/menu.png.
        textureFile = folderOf(plist) + textureFile;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(textureFile);
    if (!texture) {
        logError("sprite sheet: %s names a missing texture %s", plist.c_str(), textureFile.c_str());
        return false;
    }
    const std::string key = FileUtils::getInstance()->fullPathForFilename(plist);
    // Creates the record that marks the sheet as loaded. It comes after the checks above, so a
    // load that failed there can be tried again, while a sheet with skipped entries still counts
    // as loaded.
    auto& names = _framesByFile[key];
    int skipped = 0;
    for (const auto& [name, entry] : frames->asMap()) {
        SpriteFrame* frame = frameFrom(entry, texture);
        if (!frame) {
            ++skipped;
            continue;
        }
        addSpriteFrame(frame, name);
        names.insert(name);
    }
    if (skipped > 0) {
        logError("sprite sheet: %s: %d malformed frame entries skipped", plist.c_str(), skipped);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    const std::string key = FileUtils::getInstance()->fullPathForFilename(plist);
    // An empty full path counts as not loaded, whatever the table holds.
    return !key.empty() && _framesByFile.count(key) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // Retained before the old entry is released, because both may be the same frame: held only by
    // this table, it goes from 1 to 2 and back to 1 instead of reaching 0. A null frame just
    // removes the name.
    if (frame) frame->retain();
    removeSpriteFrameByName(name);
    if (frame) _frames[name] = frame;
}

// The pointer is borrowed: the table keeps its reference, so a caller who needs the frame beyond
// its removal must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteFrameCache::getSpriteFrameNames() const {
    std::vector<std::string> names;
    names.reserve(_frames.size());
    for (const auto& [name, frame] : _frames) names.push_back(name);
    return names;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = _frames.find(name);
    if (it == _frames.end()) return;
    // Released through the iterator, so this must come before the erase that invalidates it.
    it->second->release();
    _frames.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string key = FileUtils::getInstance()->fullPathForFilename(plist);
    auto it = _framesByFile.find(key);
    if (it == _framesByFile.end()) return;
    // Names already removed one by one are still listed here; removing them again does nothing.
    for (const std::string& name : it->second) removeSpriteFrameByName(name);
    _framesByFile.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : _frames) frame->release();
    _frames.clear();
    // Forgetting the files as well lets each sheet be loaded again.
    _framesByFile.clear();
}

}  // namespace engine
