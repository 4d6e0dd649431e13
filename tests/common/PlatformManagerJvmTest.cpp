/*
 * Starts a real JVM inside the test process and drives the native platform layer through JNI in
 * both directions. The JVM is created once, on the first fixture set-up, with its native methods
 * bound to symbols looked up in the running program; each test then installs its own bridge over
 * it. Calls into Java are checked by their answers or by reading back static fields of the Java
 * classes. Calls from Java are checked through hooks and, where the work is queued, by running the
 * scheduler's main-thread functions. The static fields outlive a test, so set-up resets them.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <atomic>
#include <cstdio>
#include <set>
#include <thread>
#include <vector>

#include "_common/PathManager.h"
#include "_common/PlatformManager.h"
#include "engine/app/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/input/View.h"
#include "platform/jni/JavaNativeHooks.h"
#include "platform/jni/JniBridge.h"
#include "platform/playgames/AndroidSupport.h"

// The arguments are only the parameters after JNIEnv and jclass, and there must be at least one
// because a comma precedes them.
#define ZK_JAVA_ENTRY(NAME, ...)                                                         \
    JNIEXPORT void JNICALL Java_com_pemtik_pemtikSDK_AppHelperEx_##NAME(JNIEnv*, jclass, \
                                                                        __VA_ARGS__)

extern "C" {
ZK_JAVA_ENTRY(nativeSetInternalPath, jstring);
ZK_JAVA_ENTRY(nativeSetExternalPath, jstring);
ZK_JAVA_ENTRY(nativePerformDeviceOrientation, jint);
// Written out by hand because it has no further parameters, which would leave the macro with a
// trailing comma.
JNIEXPORT void JNICALL Java_com_pemtik_pemtikSDK_AppHelperEx_nativeChangedNetworkState(JNIEnv*,
                                                                                       jclass);
ZK_JAVA_ENTRY(nativeApkExpansionFilePath, jstring);
ZK_JAVA_ENTRY(nativeGpgsOnActivityCreated, jobject, jobject);
ZK_JAVA_ENTRY(nativeGpgsOnActivityStarted, jobject);
ZK_JAVA_ENTRY(nativeGpgsOnActivityResumed, jobject);
ZK_JAVA_ENTRY(nativeGpgsOnActivityPaused, jobject);
ZK_JAVA_ENTRY(nativeGpgsOnActivityStopped, jobject);
ZK_JAVA_ENTRY(nativeGpgsOnActivitySaveInstanceState, jobject, jobject);
ZK_JAVA_ENTRY(nativeGpgsOnActivityDestroyed, jobject);
ZK_JAVA_ENTRY(nativeGpgsOnActivityResult, jobject, jint, jint, jobject);
}

// The JVM lives until the process ends and keeps its own allocations to the last: under the leak
// checker those are the JVM's, not ours.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its plain C name and drops leaks whose allocation stack
    // passes through the named module.
    return "leak:libjvm.so\n";
}

namespace {

// Slashes, as FindClass expects; the exported symbols spell the same class with underscores.
constexpr const char* kHelper = "com/pemtik/pemtikSDK/AppHelperEx";

// The entries as this program links them, with their Java signatures; the JVM must find the
// same ones by name.
struct Entry {
    // The bare Java method name: RegisterNatives takes it as it is, and jvm() adds the class
    // prefix for the symbol look-up.
    const char* name;
    const char* signature;
    // The address the linker gave this program, compared in jvm() with the one found by name at
    // run time.
    const void* linked;
};
// One token yields both the string and the address, so a row cannot pair a name with another
// function. The signature is typed by hand and must agree with the declaration above and with the
// Java method.
#define ZK_ENTRY_ROW(NAME, SIG)                                                                    \
    Entry {                                                                                        \
#NAME, SIG, reinterpret_cast < const void*>(&Java_com_pemtik_pemtikSDK_AppHelperEx_##NAME) \
    }
// Only entries in this table are looked up and registered, so a new declaration above needs a row
// here too. A row that matches no native method of the Java class makes RegisterNatives fail, and
// then no test in this fixture can run.
const Entry kEntries[] = {
    ZK_ENTRY_ROW(nativeSetInternalPath, "(Ljava/lang/String;)V"),
    ZK_ENTRY_ROW(nativeSetExternalPath, "(Ljava/lang/String;)V"),
    ZK_ENTRY_ROW(nativePerformDeviceOrientation, "(I)V"),
    ZK_ENTRY_ROW(nativeChangedNetworkState, "()V"),
    ZK_ENTRY_ROW(nativeApkExpansionFilePath, "(Ljava/lang/String;)V"),
    ZK_ENTRY_ROW(nativeGpgsOnActivityCreated, "(Ljava/lang/Object;Ljava/lang/Object;)V"),
    ZK_ENTRY_ROW(nativeGpgsOnActivityStarted, "(Ljava/lang/Object;)V"),
    ZK_ENTRY_ROW(nativeGpgsOnActivityResumed, "(Ljava/lang/Object;)V"),
    ZK_ENTRY_ROW(nativeGpgsOnActivityPaused, "(Ljava/lang/Object;)V"),
    ZK_ENTRY_ROW(nativeGpgsOnActivityStopped, "(Ljava/lang/Object;)V"),
    ZK_ENTRY_ROW(nativeGpgsOnActivitySaveInstanceState, "(Ljava/lang/Object;Ljava/lang/Object;)V"),
    ZK_ENTRY_ROW(nativeGpgsOnActivityDestroyed, "(Ljava/lang/Object;)V"),
    ZK_ENTRY_ROW(nativeGpgsOnActivityResult, "(Ljava/lang/Object;IILjava/lang/Object;)V"),
};

// One JVM per process (JNI allows no second one), with our Java classes on its class path.
JavaVM* jvm() {
    // The static runs the set-up once. A failed start is remembered as null as well, so later
    // tests fail at their set-up assertion instead of trying again.
    static JavaVM* vm = [] {
        // The option keeps a pointer into this string, so it has to live until JNI_CreateJavaVM
        // returns.
        std::string classPath = std::string("-Djava.class.path=") + ZANDORIKS_JAVA_CLASS_PATH;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs");  // leave the test's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        // An option the JVM does not know makes creation fail instead of being skipped unnoticed.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // Creation also attaches the calling thread, which is why env can be used straight away
        // below.
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            std::fprintf(stderr, "jvm test: no JVM could be created\n");
            return static_cast<JavaVM*>(nullptr);
        }
        // The library's exported entries, found by their JNI names as the JVM's loader would.
        std::vector<JNINativeMethod> methods;
        for (const Entry& e : kEntries) {
            const std::string symbol =
                std::string("Java_com_pemtik_pemtikSDK_AppHelperEx_") + e.name;
            // This search sees a function of the program itself only if it is in the dynamic
            // symbol table, so linking alone does not satisfy it.
            void* fn = dlsym(RTLD_DEFAULT, symbol.c_str());
            // Null means the name is not exported; a different address means another definition is
            // found under that name.
            if (!fn || fn != e.linked) {
                std::fprintf(stderr, "jvm test: %s is not exported\n", symbol.c_str());
                return static_cast<JavaVM*>(nullptr);
            }
            // JNINativeMethod has non-const char pointers, hence the casts; the text stays in the
            // table's literals.
            methods.push_back({const_cast<char*>(e.name), const_cast<char*>(e.signature), fn});
        }
        jclass cls = env->FindClass(kHelper);
        // Registered explicitly because the JVM's own look-up covers libraries loaded through
        // Java, and these functions are linked into the program.
        if (!cls ||
            env->RegisterNatives(cls, methods.data(), static_cast<jint>(methods.size())) != 0)
            return static_cast<JavaVM*>(nullptr);
        // No Java frame surrounds this code, so nothing would free the local reference on return.
        // The fixture's helpers delete theirs for the same reason.
        env->DeleteLocalRef(cls);
        return created;
    }();
    return vm;
}

// Shares the one JVM but gives each test its own bridge. The helpers below reach Java's static
// fields directly through JNI, so they check the platform manager without using its own calls.
class PlatformManagerJvm : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, so no test runs with a null JVM.
        ASSERT_NE(jvm(), nullptr) << "no JVM";
        bridge = std::make_shared<JniBridge>(jvm());
        // The fixture keeps its own share of the bridge, so its helpers do not depend on the
        // installed one.
        setJavaBridge(bridge);
        pm = PlatformManager::getInstance();
        // The JVM outlives each test: what the Java side recorded starts empty again.
        setJavaString(kHelper, "lastIntent", "");
        setJavaString(kHelper, "lastNotification", "");
        setJavaString("com/pemtik/pemtikSDK/sns/pemtikSnsHandler", "lastShare", "");
        setJavaInt("lastVibration", 0);
        setJavaInt("gdprCalls", 0);
        setJavaString(kHelper, "osVersion", "13");
        setJavaBool("keepScreenOn", false);
    }
    void TearDown() override {
        setJavaBridge(nullptr);
        engine::Director::getInstance()->reset();
    }

    std::string javaString(const char* cls, const char* field) {
        JNIEnv* env = bridge->environment();
        jclass c = env->FindClass(cls);
        jfieldID f = env->GetStaticFieldID(c, field, "Ljava/lang/String;");
        auto s = static_cast<jstring>(env->GetStaticObjectField(c, f));
        // The text is copied into a C++ string before the Java reference goes away.
        std::string out = JniBridge::toUtf8(env, s);
        env->DeleteLocalRef(s);
        env->DeleteLocalRef(c);
        return out;
    }
    void setJavaString(const char* cls, const char* field, const char* value) {
        JNIEnv* env = bridge->environment();
        jclass c = env->FindClass(cls);
        jstring s = env->NewStringUTF(value);
        // The field must be a static String of the class. NewStringUTF reads modified UTF-8, which
        // equals ordinary UTF-8 for the plain ASCII values used here.
        env->SetStaticObjectField(c, env->GetStaticFieldID(c, field, "Ljava/lang/String;"), s);
        env->DeleteLocalRef(s);
        env->DeleteLocalRef(c);
    }
    void setJavaInt(const char* field, int value) {
        JNIEnv* env = bridge->environment();
        jclass c = env->FindClass(kHelper);
        env->SetStaticIntField(c, env->GetStaticFieldID(c, field, "I"), value);
        env->DeleteLocalRef(c);
    }
    void setJavaBool(const char* field, bool value) {
        JNIEnv* env = bridge->environment();
        jclass c = env->FindClass(kHelper);
        // "Z" is JNI's code for boolean; "B" would mean byte.
        env->SetStaticBooleanField(c, env->GetStaticFieldID(c, field, "Z"), value);
        env->DeleteLocalRef(c);
    }
    bool javaBool(const char* field) {
        JNIEnv* env = bridge->environment();
        jclass c = env->FindClass(kHelper);
        const bool v = env->GetStaticBooleanField(c, env->GetStaticFieldID(c, field, "Z"));
        env->DeleteLocalRef(c);
        return v;
    }
    // A null arg selects the call without parameters, so the signature has to agree: "()V" without
    // arg, "(Ljava/lang/String;)V" with one.
    void callJavaVoid(const char* method, const char* signature, const char* arg = nullptr) {
        JNIEnv* env = bridge->environment();
        jclass c = env->FindClass(kHelper);
        jmethodID m = env->GetStaticMethodID(c, method, signature);
        // This leaves only the helper; the calling test goes on with the failure recorded.
        ASSERT_NE(m, nullptr) << method;
        jstring s = arg ? env->NewStringUTF(arg) : nullptr;
        if (s)
            env->CallStaticVoidMethod(c, m, s);
        else
            env->CallStaticVoidMethod(c, m);
        EXPECT_FALSE(env->ExceptionCheck()) << method;
        // Most JNI functions must not be called while an exception is pending, so it is cleared
        // before the references are deleted.
        env->ExceptionClear();
        if (s) env->DeleteLocalRef(s);
        env->DeleteLocalRef(c);
    }
    int javaInt(const char* field) {
        JNIEnv* env = bridge->environment();
        jclass c = env->FindClass(kHelper);
        const int v = env->GetStaticIntField(c, env->GetStaticFieldID(c, field, "I"));
        env->DeleteLocalRef(c);
        return v;
    }

    std::shared_ptr<JniBridge> bridge;
    PlatformManager* pm = nullptr;
};

// The Java class answers some questions, lacks some methods and throws from one, so real answers
// and fallbacks are both covered. The later steps read what Java recorded, and their order matters
// where a field must stay unchanged.
TEST_F(PlatformManagerJvm, EveryQuestionGetsTheJavaAnswerOrItsDefault) {
    EXPECT_EQ(pm->getDeviceLanguageCode(), "en");  // Java answers "": the default
    EXPECT_EQ(pm->getDeviceCountryCode(), "KR");
    EXPECT_EQ(pm->getAppVersion(), "1.0");  // method missing
    EXPECT_EQ(pm->getDeviceModel(), "");    // method missing
    EXPECT_EQ(pm->getMacAddress(), "");     // method throws
    EXPECT_EQ(pm->getDeviceUDID(), "");
    EXPECT_EQ(pm->getAppDisplayName(), "Zandoriks");
    EXPECT_EQ(pm->getAppBundleID(), "com.kestrovanlind.zandoriks");
    EXPECT_EQ(pm->getDeviceOSVersion(), "13");
    EXPECT_FLOAT_EQ(pm->getDeviceTimeZone(), 9.0f);
    EXPECT_TRUE(pm->getPortraitOnDevice());
    EXPECT_FALSE(pm->getLandscapeOnDevice());
    EXPECT_TRUE(pm->isNetworkAvailable());
    EXPECT_FALSE(pm->isNetworkReachability3G());
    EXPECT_EQ(pm->getHttpUserAgent(), "ZandoriksTest/1");
    EXPECT_TRUE(pm->isAppInstalled("com.kestrovanlind.installed"));
    EXPECT_FALSE(pm->isAppInstalled("com.kestrovanlind.other"));

    pm->runAppStore("");
    EXPECT_EQ(javaString(kHelper, "lastIntent"), "market://search?q=pub:Kestrovanlind");
    pm->sendReviewApp();
    EXPECT_EQ(javaString(kHelper, "lastIntent"), "market://details?id=com.kestrovanlind.zandoriks");
    pm->runAppStore("x&id=evil");  // not a package name: nothing opens
    // Still the address left by sendReviewApp, which shows that the rejected name did not replace
    // it.
    EXPECT_EQ(javaString(kHelper, "lastIntent"), "market://details?id=com.kestrovanlind.zandoriks");
    pm->playVibration(40);
    EXPECT_EQ(javaInt("lastVibration"), 40);
    pm->setLocalNotification(7, "Come back", 3, 4);
    // The second part is not passed in the call; it equals the display name checked above.
    EXPECT_EQ(javaString(kHelper, "lastNotification"), "7|Zandoriks|Come back|3|4");
    pm->initGDPR();
    EXPECT_EQ(javaInt("gdprCalls"), 1);
    pm->clearAllLocalNotification();
    EXPECT_EQ(javaString(kHelper, "lastNotification"), "");
    pm->setKeepScreenOn(true);
    EXPECT_TRUE(javaBool("keepScreenOn"));
    // A missing void method leaves no Java error behind for the next call.
    pm->setPortraitOnDevice(true);
    EXPECT_FALSE(bridge->environment()->ExceptionCheck());
    EXPECT_EQ(pm->getDeviceCountryCode(), "KR");

    // Calls from another thread attach it first.
    std::string fromThread;
    // The join comes before the read, so the plain string needs no lock.
    std::thread([&] { fromThread = pm->getDeviceCountryCode(); }).join();
    EXPECT_EQ(fromThread, "KR");

    auto share = callJavaStatic("com/pemtik/pemtikSDK/sns/pemtikSnsHandler", "openShareLink",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                {std::string("T"), std::string("text"), std::string("/x.png")});
    // For a void method a value means only that the call went through; a missing class gives no
    // value, as below.
    EXPECT_TRUE(share.has_value());
    EXPECT_EQ(javaString("com/pemtik/pemtikSDK/sns/pemtikSnsHandler", "lastShare"),
              "T|text|/x.png");
    EXPECT_FALSE(callJavaStatic("com/pemtik/pemtikSDK/Missing", "x", "()V").has_value());
    // An int where the signature asks for a String gives no value either.
    EXPECT_FALSE(
        callJavaStatic(kHelper, "isAppInstalled", "(Ljava/lang/String;)Z", {5}).has_value());
}

// Each row sets the Java version and a new view, then checks both the verdict and whether the
// level was written.
TEST_F(PlatformManagerJvm, LowLevelDevicesByTheJavaOsVersionAndTheFrameWidth) {
    struct Case {
        const char* os;
        float frameWidth;
        bool low;
        int level;  // -1: left as it was
    };
    // Versions compare as numbers: as text "10" would sort before "9" and count as old. Versions 9
    // and 9.1 are low at either width with level 3, so 9.1 at 360 does not get the width's level
    // 2. For 13 the width decides, with the limit included: 400 is low, 401 is not.
    const Case cases[] = {
        {"9", 720.f, true, 3},    {"9.1", 360.f, true, 3}, {"10", 720.f, false, -1},
        {"13", 401.f, false, -1}, {"13", 400.f, true, 2},  {"13", 360.f, true, 2},
    };
    auto* director = engine::Director::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.os) + " at " + std::to_string(c.frameWidth));
        // The rows pass only if the version is asked for again each time and not kept from an
        // earlier row.
        setJavaString(kHelper, "osVersion", c.os);
        director->reset();
        director->setOpenGLView(engine::View::create("test", engine::Size{c.frameWidth, 1280.f}));
        pm->setPortraitOnDevice(true);
        pm->initGLViewSizDynamic(engine::Size{640.f, 960.f}, engine::Size{640.f, 2048.f});
        // No row expects -1 as a real level, so finding it afterwards proves the argument was left
        // alone.
        int level = -1;
        EXPECT_EQ(pm->isLowLevelDevice(level), c.low);
        EXPECT_EQ(level, c.level);
    }
}

// Strings cross as UTF-16, not as JNI's modified UTF-8: characters beyond the BMP, NULs and
// non-ASCII letters arrive whole both ways.
TEST_F(PlatformManagerJvm, TextCrossesTheBridgeWholeInBothDirections) {
    using namespace std::string_literals;
    struct Case {
        // A std::string, because a NUL inside the text would end a C string.
        std::string text;
        const char* units;
    };
    // For example, F0 9F 98 80 is U+1F600; less 0x10000 that leaves 0xF600, whose upper ten bits
    // give d83d and lower ten de00. The s suffix keeps the full length, otherwise "a\0b" would
    // arrive as "a".
    const Case cases[] = {
        {"x\xF0\x9F\x98\x80y"s, "78 d83d de00 79"},
        {"a\0b"s, "61 0 62"},
        {"\xC3\xA9\xED\x95\x9C"s, "e9 d55c"},
        {"\xF0\x9F\x98\x80\xF0\x9F\x8E\xAE"s, "d83d de00 d83c dfae"},
        // Bytes that are not UTF-8 (a lone continuation, an encoded surrogate, a cut-off
        // character) become U+FFFD each, and what follows them survives.
        {"\x80z"s, "fffd 7a"},
        {"\xED\xA0\xBDq"s, "fffd fffd fffd 71"},
        {"k\xF0\x9F\x98"s, "6b fffd fffd fffd"},
    };
    for (const Case& c : cases) {
        // Java spells out the units it received in ASCII hex, so the way in is judged without
        // relying on the way back.
        const auto units = callJavaStatic(kHelper, "utf16Units",
                                          "(Ljava/lang/String;)Ljava/lang/String;", {c.text});
        ASSERT_TRUE(units.has_value());
        EXPECT_EQ(std::get<std::string>(*units), c.units) << c.text;
    }

    // Twelve bytes with a NUL as the seventh; a conversion that stopped there would return six.
    const std::string mixed = "x\xF0\x9F\x98\x80y\0\xC3\xA9\xED\x95\x9C"s;
    const auto fromJava = callJavaStatic(kHelper, "mixedText", "()Ljava/lang/String;");
    ASSERT_TRUE(fromJava.has_value());
    EXPECT_EQ(std::get<std::string>(*fromJava), mixed);

    // The native entries read what Java hands them the same way.
    std::string expansion;
    JavaNativeHooks hooks;
    // The hook writes to a local by reference, so it has to be removed before the test ends.
    hooks.apkExpansionFilePath = [&](std::string p) { expansion = std::move(p); };
    setJavaNativeHooks(hooks);
    callJavaVoid("reportMixedExpansionPath", "()V");
    setJavaNativeHooks({});
    // No scheduler run comes between the Java call and this check, so this hook has to run within
    // the call itself.
    EXPECT_EQ(expansion, mixed);
}

// A native thread attached to call Java is detached when it ends; left attached, each would stay
// a Java thread for the JVM's whole life.
TEST_F(PlatformManagerJvm, NativeThreadsThatCalledJavaAreDetachedWhenTheyEnd) {
    auto liveThreads = [] {
        const auto n = callJavaStatic(kHelper, "liveThreads", "()I");
        // A failed call gives -1, which the check on the first count below turns into a failure.
        return n ? std::get<int>(*n) : -1;
    };
    // Counted on a thread that is already attached, so asking does not change the number.
    const int before = liveThreads();
    ASSERT_GT(before, 0);
    std::atomic<int> answered{0};
    for (int round = 0; round < 5; ++round) {
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i)
            threads.emplace_back([&] {
                // "KR" can only come from Java, so a thread that counts here really was attached.
                if (pm->getDeviceCountryCode() == "KR") ++answered;
            });
        // Thread-local clean-up is finished when join returns, so a detach made there is already
        // visible to the count.
        for (auto& t : threads) t.join();
    }
    // Five rounds of eight threads; without detaching, up to forty would still be counted below.
    EXPECT_EQ(answered.load(), 40);
    EXPECT_EQ(liveThreads(), before);
}

// The activity's lifecycle reaches Play Games through the eight entries, called from Java.
TEST_F(PlatformManagerJvm, TheActivityLifecycleReachesPlayGames) {
    using Stage = gpg::AndroidSupport::Stage;
    struct Step {
        const char* name;
        Stage stage;
    };
    // The rows form one sequence and must run in order. "saved" and "result" are events and not
    // stages, so each expects the stage before it to stay. After "stopped" the activity starts
    // again without being created anew.
    const Step steps[] = {
        {"created", Stage::Created}, {"started", Stage::Started}, {"resumed", Stage::Resumed},
        {"paused", Stage::Paused},   {"saved", Stage::Paused},    {"stopped", Stage::Stopped},
        {"started", Stage::Started}, {"resumed", Stage::Resumed}, {"result", Stage::Resumed},
        {"paused", Stage::Paused},   {"stopped", Stage::Stopped}, {"destroyed", Stage::Destroyed},
    };
    for (const Step& s : steps) {
        callJavaVoid("activityStep", "(Ljava/lang/String;)V", s.name);
        // Read directly after the call with no scheduler run, so the lifecycle entries take effect
        // at once.
        EXPECT_EQ(gpg::AndroidSupport::state().stage, s.stage) << s.name;
    }
    // A copy taken after "destroyed": the saved count and the last result have to outlast the
    // activity. It does not follow later steps, so it is fetched again below.
    auto state = gpg::AndroidSupport::state();
    EXPECT_FALSE(state.restored);
    EXPECT_EQ(state.savedStates, 1);
    ASSERT_TRUE(state.lastResult.has_value());
    EXPECT_EQ(state.lastResult->requestCode, 9001);
    EXPECT_EQ(state.lastResult->resultCode, -1);
    EXPECT_TRUE(state.lastResult->hasData);

    // A re-created activity starts afresh from its saved state.
    callJavaVoid("activityStep", "(Ljava/lang/String;)V", "recreated");
    state = gpg::AndroidSupport::state();
    EXPECT_EQ(state.stage, Stage::Created);
    EXPECT_TRUE(state.restored);
    EXPECT_EQ(state.savedStates, 0);
    EXPECT_FALSE(state.lastResult.has_value());
    // The state is reached through a static function and outlives the test, so the activity is not
    // left open.
    callJavaVoid("activityStep", "(Ljava/lang/String;)V", "destroyed");
}

TEST_F(PlatformManagerJvm, NativeEntriesFromJavaThreadsRunTheirWorkOnTheMainThread) {
    std::set<std::string> paths;
    std::atomic<int> network{0};
    // Counted instead of asserted inside the hooks, so that work on a wrong thread shows up in one
    // check at the end.
    std::atomic<int> offMain{0};
    std::string expansion;
    const auto mainThread = std::this_thread::get_id();
    JavaNativeHooks hooks;
    hooks.setInternalPath = [&](std::string p) {
        if (std::this_thread::get_id() != mainThread) ++offMain;
        paths.insert(p);
    };
    hooks.changedNetworkState = [&] {
        if (std::this_thread::get_id() != mainThread) ++offMain;
        ++network;
    };
    hooks.performDeviceOrientation = [&] {
        if (std::this_thread::get_id() != mainThread) ++offMain;
    };
    // Not counted in offMain, because this hook runs within the Java call, as the text test above
    // relies on.
    hooks.apkExpansionFilePath = [&](std::string p) { expansion = p; };
    setJavaNativeHooks(hooks);

    JNIEnv* env = bridge->environment();
    jclass cls = env->FindClass(kHelper);
    jmethodID run = env->GetStaticMethodID(cls, "callNativesFromThreads", "(Ljava/lang/String;I)V");
    jstring base = env->NewStringUTF("/data/zk/");
    // Four threads, each adding its index to the base path. They must have finished queueing when
    // this returns, since the queue is run just once afterwards.
    env->CallStaticVoidMethod(cls, run, base, 4);
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(base);
    env->DeleteLocalRef(cls);

    EXPECT_TRUE(paths.empty()) << "nothing runs before the main thread takes it";
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->runFunctionsInMainThread();
    // A set, because the order in which the threads queue their paths is not fixed.
    EXPECT_EQ(paths,
              (std::set<std::string>{"/data/zk/0", "/data/zk/1", "/data/zk/2", "/data/zk/3"}));
    EXPECT_EQ(network.load(), 4);
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_EQ(expansion, "/data/zk/main.obb");
    // The hooks hold references to this test's locals.
    setJavaNativeHooks({});

    // The platform manager's own hooks store the path the Java layer reports.
    pm->installJavaNativeHooks();
    jclass again = env->FindClass(kHelper);
    jmethodID setPath =
        env->GetStaticMethodID(again, "nativeSetInternalPath", "(Ljava/lang/String;)V");
    jstring internal = env->NewStringUTF("/data/data/zk");
    // Called as a Java method, so the path goes through the registered native entry and not by a
    // direct C++ call.
    env->CallStaticVoidMethod(again, setPath, internal);
    env->DeleteLocalRef(internal);
    env->DeleteLocalRef(again);
    scheduler->runFunctionsInMainThread();
    // The stored path gains a closing slash that the reported one lacks.
    EXPECT_EQ(PathManager::getInstance()->getInternalPath(), "/data/data/zk/");
    setJavaNativeHooks({});
}

}  // namespace
