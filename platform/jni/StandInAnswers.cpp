/*
 * Fills a TableJavaBridge with canned answers, keyed by class path, method and signature. Most do
 * nothing or only log; isAppInstalled alone works out a result, from a text file. A signature here
 * has to match the caller's text exactly, as it is part of the key, and it also fixes which kind
 * std::get may ask of each argument.
 */
#include "platform/jni/StandInAnswers.h"

#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/FileWriter.h"
#include "platform/jni/TableJavaBridge.h"

namespace {

constexpr const char* kHelper = "com/pemtik/pemtikSDK/AppHelperEx";
constexpr const char* kShare = "com/pemtik/pemtikSDK/sns/pemtikSnsHandler";

// A present but empty value, meaning a void method that ran; a bare nullopt would tell the caller
// that the method is missing.
std::optional<JavaValue> none() {
    return JavaValue(std::monostate{});
}

}  // namespace

void addStandInAnswers(TableJavaBridge& t, const std::string& installedAppsFile) {
    using Args = const std::vector<JavaValue>&;
    for (const char* name : {"setLocalNotification", "clearLocalNotification"}) {
        // The arguments are an int, two strings and two ints, so a[0] is read as int and a[2] as
        // the second string.
        t.set(kHelper, name, "(ILjava/lang/String;Ljava/lang/String;II)V", [name](Args a) {
            engine::logInfo("platform: %s %d \"%s\"", name, std::get<int>(a[0]),
                            std::get<std::string>(a[2]).c_str());
            return none();
        });
    }
    for (const char* name :
         {"clearAllLocalNotification", "runSystemGC", "registNetworkStateReceiver",
          "unregistNetworkStateReceiver", "initGDPR"})
        t.set(kHelper, name, "()V", [](Args) { return none(); });
    for (const char* name : {"setKeepScreenOn", "setPortraitOnDevice"})
        t.set(kHelper, name, "(Z)V", [](Args) { return none(); });
    t.set(kHelper, "setBadgeIconCount", "(I)V", [](Args) { return none(); });
    t.set(
        kHelper, "isAppInstalled", "(Ljava/lang/String;)Z",
        [installedAppsFile](Args a) -> std::optional<JavaValue> {
            // The file is read again on each query, so an edit shows without a restart. If it
            // can't be read it counts as empty and the answer is false.
            const std::string& id = std::get<std::string>(a[0]);
            // Read like the game's own files: a link planted there is not followed.
            std::istringstream in(engine::FileWriter::readOwnFile(installedAppsFile).value_or(""));
            for (std::string line; std::getline(in, line);) {
                // Drops trailing spaces and the CR of Windows line ends, which getline leaves in
                // place; leading spaces still count in the comparison.
                while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                    line.pop_back();
                if (line == id) return JavaValue(true);
            }
            return JavaValue(false);
        });
    t.set(kShare, "openShareLink", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
          [](Args a) {
              engine::logInfo("share: \"%s\" with %s", std::get<std::string>(a[0]).c_str(),
                              std::get<std::string>(a[2]).c_str());
              return none();
          });
}
