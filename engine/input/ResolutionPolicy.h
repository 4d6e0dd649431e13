#pragma once

namespace engine {

// How the design area maps onto the window.
enum class ResolutionPolicy {
    // The whole design area visible, scaled uniformly, letterboxed (centred) where needed.
    SHOW_ALL,
    // Stretched to fill the window; x and y scale independently.
    EXACT_FIT,
};

}  // namespace engine
