/*
 * Runs the platform layer against a real JVM inside the test process. One test sends calls from
 * C++ to static Java methods through a JniBridge and reads back what the Java classes recorded in
 * static fields. The other goes the opposite way: Java threads call the exported native entries,
 * whose work waits in the scheduler until runFunctionsInMainThread is called. The JVM is created
 * once and shared, while a bridge is made and installed for each test and taken out afterwards.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <atomic>
#include <cstdio>
#include <set>
#include <thread>

#include "_common/PathManager.h"
#include "_common/PlatformManager.h"
#include "engine/app/Director.h"
#include "engine/base/Scheduler.h"
#include "platform/jni/JavaNativeHooks.h"
#include "platform/jni/JniBridge.h"

extern "C" {
// Declared here so that kEntries can take the addresses. C linkage keeps the symbol names
// unmangled, which the dlsym lookup by name depends on.
JNIEXPORT void JNICALL Java_com_pemtik_pemtikSDK_AppHelperEx_nativeSetInternalPath(JNIEnv*, jclass,
                                                                                   jstring);
JNIEXPORT void JNICALL Java_com_pemtik_pemtikSDK_AppHelperEx_nativeSetExternalPath(JNIEnv*, jclass,
                                                                                   jstring);
JNIEXPORT void JNICALL Java_com_pemtik_pemtikSDK_AppHelperEx_nativePerformDeviceOrientation(JNIEnv*,
                                                                                            jclass,
                                                                                            jint);
JNIEXPORT void JNICALL Java_com_pemtik_pemtikSDK_AppHelperEx_nativeChangedNetworkState(JNIEnv*,
                                                                                       jclass);
JNIEXPORT void JNICALL Java_com_pemtik_pemtikSDK_AppHelperEx_nativeApkExpansionFilePath(JNIEnv*,
                                                                                        jclass,
                                                                                        jstring);
}

// The JVM lives until the process ends and keeps its own allocations to the last: under the leak
// checker those are the JVM's, not ours.
extern "C" const char* __lsan_default_suppressions() {
    // The leak checker drops a report when the pattern after "leak:" matches a frame of its
    // allocation stack, here by the module's name.
    return "leak:libjvm.so\n";
}

namespace {

constexpr const char* kHelper = "com/pemtik/pemtikSDK/AppHelperEx";

// The entries as this program links them; the JVM must find the same ones by name.
const void* const kEntries[] = {
    reinterpret_cast<const void*>(&Java_com_pemtik_pemtikSDK_AppHelperEx_nativeSetInternalPath),
    reinterpret_cast<const void*>(&Java_com_pemtik_pemtikSDK_AppHelperEx_nativeSetExternalPath),
    reinterpret_cast<const void*>(
        &Java_com_pemtik_pemtikSDK_AppHelperEx_nativePerformDeviceOrientation),
    reinterpret_cast<const void*>(&Java_com_pemtik_pemtikSDK_AppHelperEx_nativeChangedNetworkState),
    reinterpret_cast<const void*>(
        &Java_com_pemtik_pemtikSDK_AppHelperEx_nativeApkExpansionFilePath)};

// One JVM per process (JNI allows no second one), with our Java classes on its class path.
JavaVM* jvm() {
    // A function-local static runs the lambda once, on the first call, and keeps its result even
    // when that is null. After a failed start each later SetUp therefore stops at its assertion
    // instead of trying to create the JVM again.
    static JavaVM* vm = [] {
        // Must stay alive until JNI_CreateJavaVM has returned, because optionString only points
        // into this string's buffer.
        std::string classPath = std::string("-Djava.class.path=") + ZANDORIKS_JAVA_CLASS_PATH;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs");  // leave the test's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        // An option the JVM does not know makes the creation fail instead of being skipped without
        // a word.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // On success the calling thread is attached as the JVM's main thread, and env is valid on
        // that thread only.
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            std::fprintf(stderr, "jvm test: no JVM could be created\n");
            return static_cast<JavaVM*>(nullptr);
        }
        // The library's exported entries, found by their JNI names as the JVM's loader would.
        const char* names[] = {"nativeSetInternalPath", "nativeSetExternalPath",
                               "nativePerformDeviceOrientation", "nativeChangedNetworkState",
                               "nativeApkExpansionFilePath"};
        // names, sigs and kEntries run in parallel: index i must mean the same method in all
        // three. A signature gives the argument types in brackets and then the result, so (I)V
        // takes an int and returns nothing.
        const char* sigs[] = {"(Ljava/lang/String;)V", "(Ljava/lang/String;)V", "(I)V", "()V",
                              "(Ljava/lang/String;)V"};
        JNINativeMethod methods[5];
        for (int i = 0; i < 5; ++i) {
            const std::string symbol =
                std::string("Java_com_pemtik_pemtikSDK_AppHelperEx_") + names[i];
            // Searches the program and its loaded libraries, so a function that is linked in but
            // missing from the dynamic symbol table is not found.
            void* fn = dlsym(RTLD_DEFAULT, symbol.c_str());
            // Comparing the address as well catches a second definition under the same name, which
            // a null check alone would let through.
            if (!fn || fn != kEntries[i]) {
                std::fprintf(stderr, "jvm test: %s is not exported\n", symbol.c_str());
                return static_cast<JavaVM*>(nullptr);
            }
            methods[i] = {const_cast<char*>(names[i]), const_cast<char*>(sigs[i]), fn};
        }
        jclass cls = env->FindClass(kHelper);
        // The JVM's own lookup goes through libraries loaded from Java, so functions linked into
        // this program are bound by hand. RegisterNatives returns 0 on success and fails if the
        // class has no native method with that name and signature.
        if (!cls || env->RegisterNatives(cls, methods, 5) != 0)
            return static_cast<JavaVM*>(nullptr);
        // This thread stays attached and does not return into Java, so a local reference would
        // otherwise be held until it detaches. The helpers of the fixture delete theirs for the
        // same reason.
        env->DeleteLocalRef(cls);
        return created;
    }();
    return vm;
}

// Gives each test a new bridge over the shared JVM. The helpers read and write static fields of
// the Java classes, which is how a test sees what Java was asked to do. The class and the field
// must exist with exactly the type named in the lookup.
class PlatformManagerJvm : public ::testing::Test {
protected:
    // The bridge has to be in place before the fields are reset, since the helpers take their
    // JNIEnv from it. Without a JVM the assertion leaves SetUp at once and GoogleTest skips the
    // test body.
    void SetUp() override {
        ASSERT_NE(jvm(), nullptr) << "no JVM";
        bridge = std::make_shared<JniBridge>(jvm());
        setJavaBridge(bridge);
        pm = PlatformManager::getInstance();
        // The JVM outlives each test: what the Java side recorded starts empty again.
        setJavaString(kHelper, "lastIntent", "");
        setJavaString(kHelper, "lastNotification", "");
        setJavaString("com/pemtik/pemtikSDK/sns/pemtikSnsHandler", "lastShare", "");
        setJavaInt("lastVibration", 0);
        setJavaInt("gdprCalls", 0);
    }
    // Uninstalls the bridge so that nothing after the test goes on calling Java through it.
    void TearDown() override { setJavaBridge(nullptr); }

    // The text is copied into a std::string before the references are deleted, because the jstring
    // must not be used once its local reference is gone.
    std::string javaString(const char* cls, const char* field) {
        JNIEnv* env = bridge->environment();
        jclass c = env->FindClass(cls);
        jfieldID f = env->GetStaticFieldID(c, field, "Ljava/lang/String;");
        auto s = static_cast<jstring>(env->GetStaticObjectField(c, f));
        std::string out = JniBridge::toUtf8(env, s);
        env->DeleteLocalRef(s);
        env->DeleteLocalRef(c);
        return out;
    }
    // NewStringUTF expects the JVM's modified UTF-8, which is the same as plain ASCII for the
    // values used here.
    void setJavaString(const char* cls, const char* field, const char* value) {
        JNIEnv* env = bridge->environment();
        jclass c = env->FindClass(cls);
        jstring s = env->NewStringUTF(value);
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

// Goes through the ways a question can end: Java gives a value, gives an empty string, lacks the
// method or throws. The caller gets a plain value each time, such as "en" for the language or
// "1.0" for the version, and never has to deal with a Java exception.
TEST_F(PlatformManagerJvm, EveryQuestionGetsTheJavaAnswerOrItsDefault) {
    EXPECT_EQ(pm->getDeviceLanguageCode(), "en");  // Java answers "": the default
    EXPECT_EQ(pm->getDeviceCountryCode(), "KR");
    EXPECT_EQ(pm->getAppVersion(), "1.0");  // method missing
    EXPECT_EQ(pm->getDeviceModel(), "");    // method missing
    // An exception left pending would spoil the JNI calls that follow, so the expectations below
    // also depend on it having been cleared.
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
    int level = 0;
    // level is an output argument: && makes the call first, so the comparison sees what the call
    // wrote. Only the pair of true and level 3 is ruled out, which is the answer for a device
    // without an OS version.
    EXPECT_FALSE(pm->isLowLevelDevice(level) && level == 3);  // OS 13

    // An empty name opens the publisher's search, not the page of one app.
    pm->runAppStore("");
    EXPECT_EQ(javaString(kHelper, "lastIntent"), "market://search?q=pub:Kestrovanlind");
    pm->sendReviewApp();
    EXPECT_EQ(javaString(kHelper, "lastIntent"), "market://details?id=com.kestrovanlind.zandoriks");
    pm->runAppStore("x&id=evil");  // not a package name: nothing opens
    // lastIntent keeps the latest address, so finding the one from sendReviewApp still there shows
    // that the bad name opened nothing.
    EXPECT_EQ(javaString(kHelper, "lastIntent"), "market://details?id=com.kestrovanlind.zandoriks");
    pm->playVibration(40);
    EXPECT_EQ(javaInt("lastVibration"), 40);
    // The caller passes no title: the app's display name appears between the id 7 and the message.
    pm->setLocalNotification(7, "Come back", 3, 4);
    EXPECT_EQ(javaString(kHelper, "lastNotification"), "7|Zandoriks|Come back|3|4");
    pm->initGDPR();
    EXPECT_EQ(javaInt("gdprCalls"), 1);
    // Missing void methods are silent.
    pm->setKeepScreenOn(true);
    pm->clearAllLocalNotification();

    // Calls from another thread attach it first.
    std::string fromThread;
    // A JNIEnv belongs to one thread, so the worker cannot borrow the main thread's. The join also
    // makes it correct to read fromThread afterwards.
    std::thread([&] { fromThread = pm->getDeviceCountryCode(); }).join();
    EXPECT_EQ(fromThread, "KR");

    auto share = callJavaStatic("com/pemtik/pemtikSDK/sns/pemtikSnsHandler", "openShareLink",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                {std::string("T"), std::string("text"), std::string("/x.png")});
    // A void method that ran still gives a filled optional; an empty one means that the call
    // failed.
    EXPECT_TRUE(share.has_value());
    EXPECT_EQ(javaString("com/pemtik/pemtikSDK/sns/pemtikSnsHandler", "lastShare"),
              "T|text|/x.png");
    EXPECT_FALSE(callJavaStatic("com/pemtik/pemtikSDK/Missing", "x", "()V").has_value());
    // The signature wants a string and gets an int. The mismatch has to be caught before the JNI
    // call, where a wrong argument type is undefined behaviour.
    EXPECT_FALSE(
        callJavaStatic(kHelper, "isAppInstalled", "(Ljava/lang/String;)Z", {5}).has_value());
}

// Shows that the native entries only queue their work. Java calls them from four threads, the
// hooks stay untouched, and one run of the scheduler then delivers four paths and four network
// changes, with offMain still 0. The counts hold only if the Java threads have finished queueing
// when callNativesFromThreads returns.
TEST_F(PlatformManagerJvm, NativeEntriesFromJavaThreadsRunTheirWorkOnTheMainThread) {
    // A set, because the order in which the threads queue their calls is not fixed.
    std::set<std::string> paths;
    std::atomic<int> network{0};
    // Atomic, so that hooks run on several Java threads by mistake would be counted without a data
    // race.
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
    hooks.apkExpansionFilePath = [&](std::string p) { expansion = p; };
    setJavaNativeHooks(hooks);

    JNIEnv* env = bridge->environment();
    jclass cls = env->FindClass(kHelper);
    jmethodID run = env->GetStaticMethodID(cls, "callNativesFromThreads", "(Ljava/lang/String;I)V");
    // The final slash matters: the expected paths are this text followed directly by 0 to 3 or by
    // main.obb.
    jstring base = env->NewStringUTF("/data/zk/");
    env->CallStaticVoidMethod(cls, run, base, 4);
    // Checked before any further JNI work, most of which is not allowed while an exception is
    // pending.
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(base);
    env->DeleteLocalRef(cls);

    EXPECT_TRUE(paths.empty()) << "nothing runs before the main thread takes it";
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->runFunctionsInMainThread();
    EXPECT_EQ(paths,
              (std::set<std::string>{"/data/zk/0", "/data/zk/1", "/data/zk/2", "/data/zk/3"}));
    EXPECT_EQ(network.load(), 4);
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_EQ(expansion, "/data/zk/main.obb");
    // The hooks hold references to this test's local variables, so they must be gone before the
    // function returns.
    setJavaNativeHooks({});

    // The platform manager's own hooks store the path the Java layer reports.
    pm->installJavaNativeHooks();
    // Calls the native method through the JVM, so the binding made in jvm() is part of what is
    // tested.
    jclass again = env->FindClass(kHelper);
    jmethodID setPath =
        env->GetStaticMethodID(again, "nativeSetInternalPath", "(Ljava/lang/String;)V");
    jstring internal = env->NewStringUTF("/data/data/zk");
    env->CallStaticVoidMethod(again, setPath, internal);
    env->DeleteLocalRef(internal);
    env->DeleteLocalRef(again);
    scheduler->runFunctionsInMainThread();
    // The stored path gains the closing slash that the reported one lacked: /data/data/zk becomes
    // /data/data/zk/.
    EXPECT_EQ(PathManager::getInstance()->getInternalPath(), "/data/data/zk/");
    setJavaNativeHooks({});
}

}  // namespace
