/*
 * Builds particle systems from plist files. initWithFile() resolves the name to a full path, looks
 * up the parsed dictionary in a static map shared by all instances, and parses the file only when
 * the map has no entry for it.
 */
#include "_common/ui/ParticleSystemQuadEx.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"

std::map<std::string, engine::Value> ParticleSystemQuadEx::_mapFile2Dic;

ParticleSystemQuadEx* ParticleSystemQuadEx::create(const std::string& fileName) {
    return engine::createWith<ParticleSystemQuadEx>(
        [&](ParticleSystemQuadEx* p) { return p->initWithFile(fileName); });
}

std::string ParticleSystemQuadEx::textureFolderOf(const std::string& fileName) {
    const auto slash = fileName.find_last_of('/');
    // The slash is kept: "fx/boom.plist" gives "fx/".
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

bool ParticleSystemQuadEx::initWithFile(const std::string& fileName) {
    _plistFile = engine::FileUtils::getInstance()->fullPathForFilename(fileName);
    if (_plistFile.empty()) {
        engine::logError("particles: %s not found", fileName.c_str());
        return false;
    }
    auto it = _mapFile2Dic.find(_plistFile);
    if (it == _mapFile2Dic.end()) {
        engine::Value dict = engine::PlistReader::readFile(_plistFile);
        // A file that does not parse is not kept: it may be fixed (or generated) later.
        if (dict.isNull()) return false;
        it = _mapFile2Dic.emplace(_plistFile, std::move(dict)).first;
    }
    // The texture folder comes from the name as passed in, not from the resolved path that keys
    // the map.
    if (!initWithDictionary(it->second, textureFolderOf(fileName))) return false;
    // A duration of -1 marks an endless system.
    setAutoRemoveOnFinish(getDuration() != -1.f);
    return true;
}
