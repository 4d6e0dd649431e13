#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class SpriteFrame;

// Sprite frames by name, loaded from sheet plists (format 2: frame, offset, rotated,
// sourceColorRect, sourceSize per frame; metadata.textureFileName beside the plist).
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // False with one log line when the plist or its texture is missing or malformed; frames
    // with bad entries are skipped (one log line counts them), the rest load.
    bool addSpriteFramesWithFile(const std::string& plist);
    [[nodiscard]] bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when absent.
    [[nodiscard]] SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Every cached name, sorted.
    [[nodiscard]] std::vector<std::string> getSpriteFrameNames() const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();

    ~SpriteFrameCache();
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

private:
    SpriteFrameCache() = default;

    std::map<std::string, SpriteFrame*> _frames;
    std::map<std::string, std::set<std::string>> _framesByFile;
};

}  // namespace engine
