#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/jni/JavaBridge.h"

// A Java layer made of native answers: each entry answers one class, method and signature.
// The desktop host fills one with the device's real answers; tests fill one with theirs.
class TableJavaBridge : public JavaBridge {
public:
    using Answer = std::function<std::optional<JavaValue>(const std::vector<JavaValue>&)>;

    void set(const std::string& classPath, const std::string& method, const std::string& signature,
             Answer answer);
    void remove(const std::string& classPath, const std::string& method,
                const std::string& signature);

    std::optional<JavaValue> callStatic(const std::string& classPath, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<JavaValue>& args) override;

private:
    std::mutex _mutex;
    std::map<std::string, Answer> _answers;
};
