/*
 * Answers the game's calls to its Java helper from the browser. create() fills a table in which
 * each entry is found by class, method name and JNI signature, and holds a function giving the
 * reply. Some replies are fixed or read once while the table is built, such as the language;
 * others ask the browser or the clock at each call. The small JavaScript functions at the top are
 * the bridge to the page.
 */
#include "host/web/WebJavaBridge.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <ctime>

#include "_common/BuildSettings.h"
#include "engine/base/Log.h"
#include "platform/jni/StandInAnswers.h"
#include "platform/jni/TableJavaBridge.h"

// clang-format off
// Links: only web ones, and the new tab gets no handle on this page.
EM_JS(char*, zk_browser_language, (), {
    return stringToNewUTF8((globalThis.navigator && navigator.language) || "");
});
// Only a plain false counts as offline; a browser that does not report onLine is taken to be
// online.
EM_JS(int, zk_browser_online, (), {
    return !globalThis.navigator || navigator.onLine !== false ? 1 : 0;
});
EM_JS(void, zk_open_link, (const char* url), {
    const u = UTF8ToString(url);
    const scheme = u.slice(0, 8).toLowerCase();
    if (scheme.startsWith("http:") || scheme.startsWith("https:"))
        open(u, "_blank", "noopener,noreferrer");
});
// Some browsers have no navigator.vibrate; the call then does nothing.
EM_JS(void, zk_vibrate, (int ms), {
    if (globalThis.navigator && navigator.vibrate) navigator.vibrate(ms);
});
// clang-format on

namespace {

constexpr const char* kHelper = "com/pemtik/pemtikSDK/AppHelperEx";

std::string lower(std::string s) {
    // Going through unsigned char matters, as tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::optional<JavaValue> text(std::string s) {
    return JavaValue(std::move(s));
}

// For void methods: the optional is filled with monostate, which differs from returning an empty
// optional.
std::optional<JavaValue> none() {
    return JavaValue(std::monostate{});
}

}  // namespace

std::shared_ptr<TableJavaBridge> WebJavaBridge::create(const std::string& dataFolder) {
    auto t = std::make_shared<TableJavaBridge>();
    using Args = const std::vector<JavaValue>&;
    // "pt-BR" -> "pt" and "br".
    char* tag = zk_browser_language();
    const std::string language = tag ? tag : "";
    // stringToNewUTF8 allocates the text on the C heap, so it is freed here, once `language` holds
    // its own copy.
    free(tag);
    const size_t dash = language.find('-');
    // Without a dash, npos makes substr take the whole tag: "ja" gives the code "ja" and an empty
    // country.
    const std::string code = lower(language.substr(0, dash));
    const std::string country = dash == std::string::npos ? "" : lower(language.substr(dash + 1));
    // The signature is part of the key and must match the caller's exactly; "()Ljava/lang/String;"
    // means no arguments and a String result.
    t->set(kHelper, "getDeviceLanguageCode", "()Ljava/lang/String;",
           [code](Args) { return text(code); });
    t->set(kHelper, "getDeviceCountryCode", "()Ljava/lang/String;",
           [country](Args) { return text(country); });
    t->set(kHelper, "getAppVersion", "()Ljava/lang/String;",
           [](Args) { return text(buildsettings::kAppVersion); });
    t->set(kHelper, "getAppDisplayName", "()Ljava/lang/String;",
           [](Args) { return text("Zandoriks"); });
    t->set(kHelper, "getAppBundleID", "()Ljava/lang/String;",
           [](Args) { return text(buildsettings::kPackageId); });
    t->set(kHelper, "getDeviceModel", "()Ljava/lang/String;", [](Args) { return text("browser"); });
    t->set(kHelper, "getDeviceOSVersion", "()Ljava/lang/String;", [](Args) { return text(""); });
    t->set(kHelper, "getHttpUserAgent", "()Ljava/lang/String;", [](Args) {
        return text(std::string("Zandoriks/") + buildsettings::kAppVersion + " (web)");
    });
    // Worked out at each call, so a change to or from summer time shows up during a session.
    t->set(kHelper, "getDeviceTimeZone", "()F", [](Args) -> std::optional<JavaValue> {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm_gmtoff is in seconds east of UTC, so 19800 gives 5.5 hours, which is why the reply is
        // a float.
        return JavaValue(static_cast<float>(local.tm_gmtoff) / 3600.f);
    });
    t->set(kHelper, "getPortraitOnDevice", "()Z",
           [](Args) -> std::optional<JavaValue> { return JavaValue(true); });
    t->set(kHelper, "isNetworkAvailable", "()Z",
           [](Args) -> std::optional<JavaValue> { return JavaValue(zk_browser_online() != 0); });
    t->set(kHelper, "isNetworkReachability3G", "()Z",
           [](Args) -> std::optional<JavaValue> { return JavaValue(false); });
    t->set(kHelper, "openIntent", "(Ljava/lang/String;)V", [](Args a) {
        // The signature promises one String; std::get would throw if the argument held another
        // type.
        zk_open_link(std::get<std::string>(a[0]).c_str());
        return none();
    });
    t->set(kHelper, "playVibration", "(I)V", [](Args a) {
        zk_vibrate(std::get<int>(a[0]));
        return none();
    });
    // The file name is joined on directly, so dataFolder has to end with a slash.
    addStandInAnswers(*t, dataFolder + "installed_apps.txt");
    return t;
}
