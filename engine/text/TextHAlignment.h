#pragma once

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };

}  // namespace engine
