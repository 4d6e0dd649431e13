/*
 * Turns each screen change into one JSON line stamped with the system clock in seconds, and
 * appends it to the file set beforehand.
 */
#include "platform/firebase/AnalyticsLog.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <mutex>

#include "engine/io/FileWriter.h"

namespace firebase::analytics {

namespace {
// Guards gPath and is held through the append, so lines from several threads go out one after
// another and the path cannot change midway.
std::mutex gMutex;
std::string gPath;
}  // namespace

void setLogFile(std::string path) {
    std::lock_guard lock(gMutex);
    gPath = std::move(path);
}

void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("t");
    w.Double(
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
    w.Key("screen");
    w.String(screenName.c_str(), static_cast<rapidjson::SizeType>(screenName.size()));
    w.Key("class");
    w.String(screenClass.c_str(), static_cast<rapidjson::SizeType>(screenClass.size()));
    w.EndObject();
    // The event is already built at this point, so the lock covers only the path check and the
    // append.
    std::lock_guard lock(gMutex);
    if (gPath.empty()) return;
    // Appending one whole line per event keeps earlier lines intact whatever happens.
    std::string line(buffer.GetString(), buffer.GetSize());
    line += '\n';
    engine::FileWriter::append(gPath, line);
}

}  // namespace firebase::analytics
