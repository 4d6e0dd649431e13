/*
 * Ties a ParticleSimulation to the scene graph and owns one reference to its texture. The three
 * init functions form a chain, from file to dictionary to config, and each stops at the first
 * failure. Entering a scene schedules update, which drives the simulation, and leaving unschedules
 * it.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/Value.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ParticleTextureLoader.h"

namespace engine {

ParticleSystem::~ParticleSystem() {
    if (_texture) _texture->release();
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(plistFile);
    if (full.empty()) {
        logError("particles: %s not found", plistFile.c_str());
        return false;
    }
    const Value dict = PlistReader::readFile(full);
    if (dict.isNull()) {
        logError("particles: cannot read %s", plistFile.c_str());
        return false;
    }
    // Uses the name as the caller gave it, not the resolved path: "fx/fire.plist" gives "fx/", and
    // a bare name gives an empty prefix.
    const auto slash = plistFile.find_last_of('/');
    const std::string dir =
        slash == std::string::npos ? std::string() : plistFile.substr(0, slash + 1);
    return initWithDictionary(dict, dir);
}

bool ParticleSystem::initWithDictionary(const Value& dict, const std::string& dirname) {
    ParticleConfig config;
    if (!config.initWithDictionary(dict, dirname.empty() ? "<particles>" : dirname)) return false;
    Texture2D* texture = ParticleTextureLoader::load(config, dirname);
    if (!texture) return false;
    // The position is set only after this call, which runs Node::init.
    if (!initWithConfig(config, texture)) return false;
    // The description's source position places the emitter.
    setPosition(config.sourcePosition);
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture2D* texture) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(true);
    _sim.reset(config);
    setTexture(texture);
    return true;
}

// Takes its own reference to the new texture before giving up the old one. Passing null just drops
// the current texture.
void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

// Lowering the limit removes no living particle; emission waits until enough have died. The
// emission rate is unchanged.
void ParticleSystem::setTotalParticles(int count) {
    if (count < 0) count = 0;
    _sim.config().maxParticles = count;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    _sim.update(dt);
    // Being finished takes an ended emission and an empty particle list, so an endless system
    // leaves only after stopSystem.
    if (_autoRemoveOnFinish && _sim.isFinished() && getParent()) {
        // Keeps this node alive through the removal; the pool drops it at the frame's end.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

}  // namespace engine
