// The shared test support turns a skipped test into a failure when CI=true; this program runs
// itself on a test that always skips to see both sides.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// The DISABLED_ prefix keeps this out of a normal run; only the child process started below asks
// for it.
TEST(SkipFailsUnderCi, DISABLED_AlwaysSkips) {
    GTEST_SKIP() << "a drawing test on a machine without GL";
}

// The status stays -1 if the child could not be started or did not exit normally. That alone would
// pass a "not zero" check, so the output is checked too.
struct Outcome {
    int status = -1;
    std::string output;
};

Outcome runTheSkippingTest(const char* ciValue) {
    char self[4096] = {};
    // readlink() adds no terminator; its return value is the length of the path.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    // An inherited CI is removed first, so a null ciValue really means unset. For "true" the
    // command begins with env -u CI CI=true.
    const std::string command = std::string("env -u CI ") +
                                (ciValue ? std::string("CI=") + ciValue + " " : "") + "'" +
                                std::string(self, static_cast<size_t>(n)) +
                                "' --gtest_also_run_disabled_tests"
                                " --gtest_filter=SkipFailsUnderCi.DISABLED_AlwaysSkips 2>&1";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char chunk[4096];
    // Reads to the end before pclose(), so the child is never left writing to a closed pipe.
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        outcome.output.append(chunk, got);
    const int raw = ::pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

TEST(SkipFailsUnderCi, ASkipFailsTheRunOnlyWhenCiIsTrue) {
    const Outcome ci = runTheSkippingTest("true");
    EXPECT_NE(ci.status, 0) << ci.output;
    EXPECT_NE(ci.output.find("[  FAILED  ] SkipFailsUnderCi.DISABLED_AlwaysSkips"),
              std::string::npos)
        << ci.output;
    EXPECT_NE(ci.output.find("skipped under CI=true"), std::string::npos) << ci.output;
    // ctest reads "[  SKIPPED ]" as a skip, whatever the exit status.
    EXPECT_EQ(ci.output.find("[  SKIPPED ]"), std::string::npos) << ci.output;

    // The cast gives both list elements one type, which the loop needs to deduce it.
    for (const char* desk : {static_cast<const char*>(nullptr), "false"}) {
        SCOPED_TRACE(desk ? desk : "unset");
        const Outcome local = runTheSkippingTest(desk);
        EXPECT_EQ(local.status, 0) << local.output;
        EXPECT_NE(local.output.find("[  SKIPPED ] SkipFailsUnderCi.DISABLED_AlwaysSkips"),
                  std::string::npos)
            << local.output;
    }
}

}  // namespace
