/*
 * Ties the progress file to the game's section hook, which is looked up at each read or write, so
 * it may be installed after construction.
 */
#include "_common/privateInfo.h"

#include <rapidjson/document.h>

#include "_common/ProgressSection.h"
#include "engine/base/Log.h"

privateInfo::privateInfo(const std::string& configFolder)
    : record_(
          configFolder + kFileName,
          [](RecordJsonWriter& writer) { progressSection().write(writer); },
          [](const rapidjson::Value& section) {
              if (progressSection().read) progressSection().read(section);
          }) {
    load();
}

void privateInfo::save() {
    // The writer lambda calls the hook unchecked, so this test must come before record_.save().
    if (!progressSection().write) {
        engine::logError("privateInfo: no progress section installed; not saved");
        return;
    }
    record_.save();
}
