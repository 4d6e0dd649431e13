/*
 * Carries one static Java call through JNI: the signature is parsed and matched to the argument
 * count, the thread gets an environment, the class and method are looked up, arguments become
 * jvalues, and the result comes back as a JavaValue. Failures return nullopt, with any Java
 * exception cleared first, because most JNI functions must not be called while one is pending.
 * Strings cross as UTF-16 through JavaStrings, and LocalRef frees the references on each way out.
 */
#include "platform/jni/JniBridge.h"

#include "engine/base/Log.h"
#include "platform/jni/JavaStrings.h"

namespace {

// Deletes a local reference when the call is done with it.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject ref) : _env(env), _ref(ref) {}
    // A native thread attached to the VM has no Java frame to return to, so references not deleted
    // here would pile up until it detaches.
    ~LocalRef() {
        if (_ref) _env->DeleteLocalRef(_ref);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    [[nodiscard]] jobject get() const { return _ref; }

private:
    JNIEnv* _env;
    jobject _ref;
};

// Detaches the thread it belongs to when that thread ends, if this bridge attached it: a thread
// left attached stays a Java thread for the JVM's whole life.
class AttachedThread {
public:
    ~AttachedThread() {
        if (_vm) _vm->DetachCurrentThread();
    }
    void attachedTo(JavaVM* vm) { _vm = vm; }

private:
    JavaVM* _vm = nullptr;
};

// One per thread, so its destructor runs on the very thread that must detach; DetachCurrentThread
// acts only on its caller.
thread_local AttachedThread tAttached;

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

JNIEnv* JniBridge::environment() const {
    if (!_vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = _vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // A thread that is already attached, such as one Java started, returns here and is never
    // recorded in tAttached, so its end does not trigger a detach from this side.
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED ||
        _vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
        return nullptr;
    tAttached.attachedTo(_vm);
    return env;
}

std::string JniBridge::toUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    // GetStringLength counts UTF-16 units, not characters or bytes, which is just what
    // GetStringRegion copies into the buffer. No terminator is involved, so embedded NULs survive.
    std::u16string units(static_cast<size_t>(env->GetStringLength(text)), u'\0');
    static_assert(sizeof(jchar) == sizeof(char16_t));
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()),
                         reinterpret_cast<jchar*>(units.data()));
    if (clearException(env)) return {};
    return utf16ToUtf8(units);
}

jstring JniBridge::toJava(JNIEnv* env, const std::string& text) {
    const std::u16string units = utf8ToUtf16(text);
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                               static_cast<jsize>(units.size()));
    // A null result leaves an exception pending, which has to go before the caller makes further
    // JNI calls.
    if (!s) clearException(env);
    return s;
}

std::optional<JavaValue> JniBridge::callStatic(const std::string& classPath,
                                               const std::string& method,
                                               const std::string& signature,
                                               const std::vector<JavaValue>& args) {
    std::string kinds;
    char returnKind = 0;
    // The equal count is what lets the loop below index kinds and args with the same i.
    if (!parseJavaSignature(signature, kinds, returnKind) || kinds.size() != args.size())
        return std::nullopt;
    JNIEnv* env = environment();
    if (!env) return std::nullopt;
    LocalRef cls(env, env->FindClass(classPath.c_str()));
    if (!cls.get()) {
        // A failed FindClass leaves its exception pending in the thread; left there, it would
        // surface in the next Java code to run.
        clearException(env);
        return std::nullopt;
    }
    const jmethodID id =
        env->GetStaticMethodID(static_cast<jclass>(cls.get()), method.c_str(), signature.c_str());
    if (!id) {
        clearException(env);
        return std::nullopt;
    }
    std::vector<jvalue> values(args.size());
    // Keeps the argument strings alive until the Java call has returned, since values holds only
    // raw references. The unique_ptr is needed because LocalRef can be neither copied nor moved
    // when the vector grows.
    std::vector<std::unique_ptr<LocalRef>> strings;
    for (size_t i = 0; i < args.size(); ++i) {
        const JavaValue& a = args[i];
        switch (kinds[i]) {
            case 'Z':
                if (!std::holds_alternative<bool>(a)) return std::nullopt;
                values[i].z = std::get<bool>(a) ? JNI_TRUE : JNI_FALSE;
                break;
            case 'I':
                if (!std::holds_alternative<int>(a)) return std::nullopt;
                values[i].i = std::get<int>(a);
                break;
            case 'F':
                if (!std::holds_alternative<float>(a)) return std::nullopt;
                values[i].f = std::get<float>(a);
                break;
            // The remaining kind is a string. Returning early here also frees the strings already
            // made for earlier arguments.
            default: {
                if (!std::holds_alternative<std::string>(a)) return std::nullopt;
                jstring s = toJava(env, std::get<std::string>(a));
                if (!s) return std::nullopt;
                strings.push_back(std::make_unique<LocalRef>(env, s));
                values[i].l = s;
            }
        }
    }
    const auto c = static_cast<jclass>(cls.get());
    // Starts as monostate, which stays the answer for a void method and differs from nullopt, the
    // sign of a failed call.
    JavaValue result;
    switch (returnKind) {
        case 'V':
            env->CallStaticVoidMethodA(c, id, values.data());
            break;
        case 'Z':
            result = env->CallStaticBooleanMethodA(c, id, values.data()) == JNI_TRUE;
            break;
        case 'I':
            result = static_cast<int>(env->CallStaticIntMethodA(c, id, values.data()));
            break;
        case 'F':
            result = static_cast<float>(env->CallStaticFloatMethodA(c, id, values.data()));
            break;
        default: {
            LocalRef s(env, env->CallStaticObjectMethodA(c, id, values.data()));
            // The exception must be cleared before toUtf8 makes its own JNI calls on the returned
            // string, so a throw on this path leaves without the log line below.
            if (clearException(env)) return std::nullopt;
            result = toUtf8(env, static_cast<jstring>(s.get()));
        }
    }
    // For the void and primitive kinds the value read after a throw means nothing, so it is
    // dropped rather than returned.
    if (clearException(env)) {
        engine::logInfo("java: %s.%s threw", classPath.c_str(), method.c_str());
        return std::nullopt;
    }
    return result;
}
