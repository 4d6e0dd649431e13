#pragma once

#include <string>

// The address of a promoted app's icon drawn `drawnUnits` design units wide: the services serve
// it at that many screen pixels (rounded up to a step of 32, at most 512), so a large icon is
// not blown up from a small picture, and each size keeps a cache file of its own.
[[nodiscard]] std::string iconUrlForSize(const std::string& url, float drawnUnits);
// The pixels a picture `drawnUnits` wide takes on this screen, as asked for above.
[[nodiscard]] int iconPixelsFor(float drawnUnits, float pixelsPerUnit);
