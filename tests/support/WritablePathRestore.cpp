#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileUtils.h"

namespace {

// Runs with a data folder of their own make it the writable path and remove the folder when
// they finish; the next test in the same program must not write into a folder that is gone.
class WritablePathRestore : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        _saved = engine::FileUtils::getInstance()->getWritablePath();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        engine::FileUtils::getInstance()->setWritablePath(_saved);
    }

private:
    std::string _saved;
};

[[maybe_unused]] const bool g_appended = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new WritablePathRestore);
    return true;
}();

}  // namespace
