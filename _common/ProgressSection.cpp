/*
 * Keeps the one installed pair of hooks in a function-local static, built on first use.
 */
#include "_common/ProgressSection.h"

#include <utility>

namespace {

ProgressSection& installed() {
    static ProgressSection section;
    return section;
}

}  // namespace

void setProgressSection(ProgressSection section) {
    installed() = std::move(section);
}

const ProgressSection& progressSection() {
    return installed();
}
