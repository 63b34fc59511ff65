#pragma once
// The window's last size and mode, kept in the store between runs.
#include "engine/render/window.hpp"

namespace tf {
class Store;
}

namespace tf::render {

inline constexpr const char* kWindowWidthKey = "window.width";
inline constexpr const char* kWindowHeightKey = "window.height";
inline constexpr const char* kWindowFullscreenKey = "window.fullscreen";

// The remembered geometry, or `fallback` for what is absent or out of range.
WindowGeometry loadWindowGeometry(const Store& store, const WindowGeometry& fallback);
void saveWindowGeometry(Store& store, const WindowGeometry& geometry);

}  // namespace tf::render
