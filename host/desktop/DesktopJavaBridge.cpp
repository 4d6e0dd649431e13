/*
 * Fills a table of C++ lambdas keyed by class name, method name and JNI signature, then hands the
 * filled table back for shared use. The locale is read once in create and its language and country
 * are captured by value, so they stay fixed for the table's life. Time zone, system release and
 * network state are asked again on each call.
 */
#include "host/desktop/DesktopJavaBridge.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "_common/BuildSettings.h"
#include "engine/base/Log.h"
#include "platform/jni/StandInAnswers.h"
#include "platform/jni/TableJavaBridge.h"

// POSIX leaves it to the program to declare this. openLink passes it on so that the opener gets
// this process's environment, display settings included.
extern char** environ;

namespace {

constexpr const char* kHelper = "com/pemtik/pemtikSDK/AppHelperEx";

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string systemLocale() {
    // The usual POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A variable
    // set to an empty text counts as unset, so the next one is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return {};
}

// Opens a link with the desktop's opener, as one argument: nothing in it reaches a shell.
void openLink(const std::string& url) {
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, and zero means the child was started. A
    // failure is logged and the game goes on.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) !=
        0) {
        engine::logInfo("platform: no opener for %s", url.c_str());
        return;
    }
    // The child has to be waited for or it would stay a zombie once it exits. Waiting on a
    // detached thread keeps the caller from blocking, and the pid is captured by value because
    // this function returns first.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

std::optional<JavaValue> text(std::string s) {
    return JavaValue(std::move(s));
}
// The optional is engaged and holds monostate, so a void method's answer can be told apart from an
// empty optional.
std::optional<JavaValue> none() {
    return JavaValue(std::monostate{});
}

}  // namespace

std::string DesktopJavaBridge::languageOf(const std::string& locale) {
    // Cuts at the first of the three separators, or keeps the whole text when there is none.
    // "C.UTF-8" gives "C", which names no language and so becomes an empty text.
    const std::string head = locale.substr(0, locale.find_first_of("_.@"));
    return head == "C" || head == "POSIX" ? std::string() : lower(head);
}

std::string DesktopJavaBridge::countryOf(const std::string& locale) {
    const size_t at = locale.find('_');
    if (at == std::string::npos) return {};
    // For "de_AT.UTF-8" the underscore is at 2 and the dot at 5, so 5 - 2 - 1 = 2 characters are
    // taken from 3: "AT". With no dot or at sign the count becomes huge and substr stops at the
    // end of the text.
    return lower(locale.substr(at + 1, locale.find_first_of(".@", at) - at - 1));
}

bool DesktopJavaBridge::networkUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // An interface is listed once for each of its addresses, so it may match several times. Only
    // flags are tested: a match says a link is running, not that a server can be reached.
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
            !(a->ifa_flags & IFF_LOOPBACK))
            up = true;
    freeifaddrs(list);
    return up;
}

std::shared_ptr<TableJavaBridge> DesktopJavaBridge::create(const std::string& dataFolder,
                                                           bool openLinks, bool localServices) {
    auto t = std::make_shared<TableJavaBridge>();
    using Args = const std::vector<JavaValue>&;
    const std::string locale = systemLocale();
    const std::string language = languageOf(locale), country = countryOf(locale);
    t->set(kHelper, "getDeviceLanguageCode", "()Ljava/lang/String;",
           [language](Args) { return text(language); });
    t->set(kHelper, "getDeviceCountryCode", "()Ljava/lang/String;",
           [country](Args) { return text(country); });
    t->set(kHelper, "getAppVersion", "()Ljava/lang/String;",
           [](Args) { return text(buildsettings::kAppVersion); });
    t->set(kHelper, "getAppDisplayName", "()Ljava/lang/String;",
           [](Args) { return text("Zandoriks"); });
    t->set(kHelper, "getAppBundleID", "()Ljava/lang/String;",
           [](Args) { return text(buildsettings::kPackageId); });
    t->set(kHelper, "getDeviceModel", "()Ljava/lang/String;", [](Args) { return text("desktop"); });
    t->set(kHelper, "getDeviceOSVersion", "()Ljava/lang/String;", [](Args) {
        utsname u{};
        return text(uname(&u) == 0 ? u.release : "");
    });
    t->set(kHelper, "getHttpUserAgent", "()Ljava/lang/String;", [](Args) {
        return text(std::string("Zandoriks/") + buildsettings::kAppVersion + " (desktop)");
    });
    t->set(kHelper, "getDeviceTimeZone", "()F", [](Args) -> std::optional<JavaValue> {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm_gmtoff is in seconds east of UTC. Dividing as float keeps part hours: 19800 s gives
        // 5.5.
        return JavaValue(static_cast<float>(local.tm_gmtoff) / 3600.f);
    });
    t->set(kHelper, "getPortraitOnDevice", "()Z",
           [](Args) -> std::optional<JavaValue> { return JavaValue(true); });
    t->set(kHelper, "isNetworkAvailable", "()Z", [localServices](Args) -> std::optional<JavaValue> {
        // With local services the interfaces are not queried at all.
        return JavaValue(localServices || networkUp());
    });
    t->set(kHelper, "isNetworkReachability3G", "()Z",
           [](Args) -> std::optional<JavaValue> { return JavaValue(false); });
    t->set(kHelper, "openIntent", "(Ljava/lang/String;)V", [openLinks](Args a) {
        const std::string& url = std::get<std::string>(a[0]);
        if (openLinks)
            openLink(url);
        else
            engine::logInfo("platform: would open %s", url.c_str());
        return none();
    });
    t->set(kHelper, "playVibration", "(I)V", [](Args a) {
        engine::logInfo("platform: vibrate %d ms", std::get<int>(a[0]));
        return none();
    });
    addStandInAnswers(*t, dataFolder + "installed_apps.txt");
    return t;
}
