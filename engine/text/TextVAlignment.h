#pragma once

namespace engine {

enum class TextVAlignment { TOP, CENTER, BOTTOM };

}  // namespace engine
