/*
 * Keeps the bridge in use behind a mutex and forwards static Java calls to it. The signature
 * parser here is what the bridges use to check a call before making it.
 */
#include "platform/jni/JavaBridge.h"

#include <mutex>

namespace {
std::mutex gMutex;
std::shared_ptr<JavaBridge> gBridge;
}  // namespace

void setJavaBridge(std::shared_ptr<JavaBridge> bridge) {
    std::lock_guard lock(gMutex);
    gBridge = std::move(bridge);
}

std::shared_ptr<JavaBridge> javaBridge() {
    std::lock_guard lock(gMutex);
    return gBridge;
}

std::optional<JavaValue> callJavaStatic(const std::string& classPath, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<JavaValue>& args) {
    // Holding a copy of the pointer keeps the bridge alive through the call even if another thread
    // replaces it, and the mutex is free again before Java code runs.
    const auto bridge = javaBridge();
    if (!bridge) return std::nullopt;
    return bridge->callStatic(classPath, method, signature, args);
}

bool parseJavaSignature(const std::string& signature, std::string& argKinds, char& returnKind) {
    static const std::string kString = "Ljava/lang/String;";
    argKinds.clear();
    if (signature.empty() || signature[0] != '(') return false;
    size_t i = 1;
    const auto kindAt = [&](char& kind) {
        if (i >= signature.size()) return false;
        const char c = signature[i];
        if (c == 'Z' || c == 'I' || c == 'F' || c == 'V') {
            kind = c;
            ++i;
            return true;
        }
        if (signature.compare(i, kString.size(), kString) == 0) {
            kind = 'S';
            i += kString.size();
            return true;
        }
        return false;
    };
    while (i < signature.size() && signature[i] != ')') {
        char kind = 0;
        if (!kindAt(kind) || kind == 'V') return false;
        argKinds.push_back(kind);
    }
    if (i >= signature.size()) return false;
    ++i;
    // Text left over after the return type makes the signature invalid.
    return kindAt(returnKind) && i == signature.size();
}
