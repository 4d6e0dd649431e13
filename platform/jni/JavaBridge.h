#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// One argument to, or the result of, a static Java method: nothing (void), boolean, int,
// float or a string.
using JavaValue = std::variant<std::monostate, bool, int, float, std::string>;

// The seam to the host app's Java layer: a static method looked up by class path, name and
// JNI signature. A real JVM answers through JniBridge, the desktop host through a table; the
// callers cannot tell them apart.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    // The method's answer (monostate for void); nothing when the class or method is missing,
    // the arguments do not fit the signature or the call threw.
    virtual std::optional<JavaValue> callStatic(const std::string& classPath,
                                                const std::string& method,
                                                const std::string& signature,
                                                const std::vector<JavaValue>& args) = 0;
};

// The bridge in use; none at start, and then every call is missing. Thread-safe.
void setJavaBridge(std::shared_ptr<JavaBridge> bridge);
[[nodiscard]] std::shared_ptr<JavaBridge> javaBridge();
// callStatic on the bridge in use; nothing without one.
std::optional<JavaValue> callJavaStatic(const std::string& classPath, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<JavaValue>& args = {});

// The argument kinds of a JNI method signature ("(ILjava/lang/String;)V" -> "IS", return 'V');
// false for a signature outside the kinds above.
bool parseJavaSignature(const std::string& signature, std::string& argKinds, char& returnKind);
