#pragma once

#include <jni.h>

#include "platform/jni/JavaBridge.h"

// The Java layer through a real JVM: each call attaches the calling thread when needed (a
// native thread attached here is detached again when it ends), looks the static method up by
// class path, name and signature, converts arguments and the result, clears any exception and
// releases every local reference it made.
class JniBridge : public JavaBridge {
public:
    explicit JniBridge(JavaVM* vm) : _vm(vm) {}

    std::optional<JavaValue> callStatic(const std::string& classPath, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<JavaValue>& args) override;

    // The calling thread's environment, attaching it first; null when the VM refuses.
    [[nodiscard]] JNIEnv* environment() const;
    // UTF-8 of a Java string, read as UTF-16; empty for null.
    static std::string toUtf8(JNIEnv* env, jstring text);
    // A new local Java string of UTF-8 `text`, NULs included; null when the VM is out of memory.
    static jstring toJava(JNIEnv* env, const std::string& text);

private:
    JavaVM* _vm;
};
