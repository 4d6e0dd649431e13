/*
 * Forwards a share request to Java.
 */
#include "_common/SnsManager.h"

#include "platform/jni/JavaBridge.h"

bool SnsManager::sendImageShare(std::string title, std::string text, std::string imagePath,
                                engine::Rect) {
    // A value means the Java call went through, not that the user shared anything.
    return callJavaStatic(kHandlerClass, "openShareLink",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                          {std::move(title), std::move(text), std::move(imagePath)})
        .has_value();
}
