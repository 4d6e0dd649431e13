#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// A run that skipped a test has not tested it: under CI (CI=true) a skip becomes a failure,
// so a machine that lost its software GL or its generated art cannot land a green run that
// drew nothing. At a desk a skip stays a skip.
class SkipFailsUnderCi : public ::testing::EmptyTestEventListener {
public:
    // Runs before the result printer's OnTestEnd (end events go to listeners in reverse
    // order), so the test is reported as failed, not skipped.
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (!test.result()->Skipped()) return;
        ADD_FAILURE() << "skipped under CI=true: " << test.test_suite_name() << "." << test.name()
                      << " must run on every CI machine";
    }
};

bool underCi() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

[[maybe_unused]] const bool g_installed = [] {
    if (underCi()) ::testing::UnitTest::GetInstance()->listeners().Append(new SkipFailsUnderCi);
    return true;
}();

}  // namespace
