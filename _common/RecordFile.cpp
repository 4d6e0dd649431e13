/*
 * Encrypts a record's text on its way to disk and decrypts it on the way back.
 */
#include "_common/RecordFile.h"

#include <optional>

#include "_common/DeviceCodec.h"
#include "_common/FileAccess.h"

bool writeRecordFile(const std::string& path, const std::string& compactJson, bool syncToStorage) {
    std::string content = AESEncryptWithDevice(compactJson);
    content += '\n';
    return writeFileAtomically(path, content, syncToStorage);
}

std::string readRecordFile(const std::string& path) {
    const std::optional<std::string> content = readWholeFile(path);
    if (!content || content->empty()) return {};
    // The trailing line feed is not stripped here; the decoder receives it.
    return AESDecryptWithDevice(*content);
}
