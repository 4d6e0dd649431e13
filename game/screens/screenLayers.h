#pragma once

// The draw order of the layers the screens share, in one place so that they stack the same
// wherever they are added.
namespace screenLayers {

// In the main scene, lowest first.
inline constexpr int FIELD = 100;             // the play field
inline constexpr int OVERLAY = 1000;          // the current overlay
inline constexpr int POPUP = 10000;           // a popup over an overlay (language, help)
inline constexpr int TOAST = 20000;           // toasts, over any popup
inline constexpr int INSTALL_POPUP = 100000;  // the install-reward popup
inline constexpr int BUSY = 2000000;          // the busy indicator, which swallows touches
inline constexpr int ALERT = 10000000;        // alerts, over everything

// Inside a popup or an alert: the dim at the bottom, the touch swallow with it.
inline constexpr int DIM = 0;
inline constexpr int SWALLOW = 0;

}  // namespace screenLayers
