#pragma once

#include <functional>
#include <string>

namespace engine {

// Called once a capture finished: success and the file written (or that would have been).
using CaptureCallback = std::function<void(bool succeeded, const std::string& path)>;

}  // namespace engine
