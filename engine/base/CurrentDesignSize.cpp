#include "engine/base/CurrentDesignSize.h"

namespace engine {

namespace {
Size g_designSize;  // main thread only, like the view that sets it
}  // namespace

void setCurrentDesignSize(const Size& size) {
    g_designSize = size;
}

Size getCurrentDesignSize() {
    return g_designSize;
}

}  // namespace engine
