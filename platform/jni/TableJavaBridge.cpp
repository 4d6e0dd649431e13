/*
 * Answers static calls from a map of native functions, checking argument and result types against
 * the signature as a JVM caller would expect. Entries can be set and removed at any time under the
 * mutex, while callStatic copies one out and runs it unlocked.
 */
#include "platform/jni/TableJavaBridge.h"

namespace {

// The signature is part of the key, so overloads are separate entries: "a/B", "get" and "()I" give
// "a/B.get()I".
std::string keyOf(const std::string& classPath, const std::string& method,
                  const std::string& signature) {
    return classPath + "." + method + signature;
}

// The same checks JNI makes: the answer must have the signature's kinds.
bool fits(char kind, const JavaValue& value) {
    switch (kind) {
        case 'Z':
            return std::holds_alternative<bool>(value);
        case 'I':
            return std::holds_alternative<int>(value);
        case 'F':
            return std::holds_alternative<float>(value);
        case 'S':
            return std::holds_alternative<std::string>(value);
        case 'V':
            return std::holds_alternative<std::monostate>(value);
        default:
            return false;
    }
}

}  // namespace

void TableJavaBridge::set(const std::string& classPath, const std::string& method,
                          const std::string& signature, Answer answer) {
    std::lock_guard lock(_mutex);
    // An existing entry for the same key is replaced.
    _answers[keyOf(classPath, method, signature)] = std::move(answer);
}

void TableJavaBridge::remove(const std::string& classPath, const std::string& method,
                             const std::string& signature) {
    std::lock_guard lock(_mutex);
    _answers.erase(keyOf(classPath, method, signature));
}

std::optional<JavaValue> TableJavaBridge::callStatic(const std::string& classPath,
                                                     const std::string& method,
                                                     const std::string& signature,
                                                     const std::vector<JavaValue>& args) {
    std::string kinds;
    char returnKind = 0;
    if (!parseJavaSignature(signature, kinds, returnKind) || kinds.size() != args.size())
        return std::nullopt;
    // A wrong argument type is refused before the lookup, so an answer can rely on the kinds in
    // its signature.
    for (size_t i = 0; i < args.size(); ++i)
        if (!fits(kinds[i], args[i])) return std::nullopt;
    // Running a copy outside the lock lets an answer call set, remove or callStatic on this same
    // table; std::mutex cannot be locked twice by one thread.
    Answer answer;
    {
        std::lock_guard lock(_mutex);
        auto it = _answers.find(keyOf(classPath, method, signature));
        if (it == _answers.end()) return std::nullopt;
        answer = it->second;
    }
    auto result = answer(args);
    // An answer's own nullopt passes through as a failed call. An int returned for "()Z" also
    // becomes nullopt, and a void method must answer with monostate.
    if (result && !fits(returnKind, *result)) return std::nullopt;
    return result;
}
