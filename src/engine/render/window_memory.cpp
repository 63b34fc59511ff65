/*
 * Carries the window's size and mode between runs through three store keys, checking sizes when
 * they are read.
 */
#include "engine/render/window_memory.hpp"

#include "engine/store.hpp"

namespace tf::render {

namespace {
constexpr int kMinimumSide = 320;
constexpr int kMaximumSide = 16384;
bool sane(int side) {
    return side >= kMinimumSide && side <= kMaximumSide;
}
}  // namespace

WindowGeometry loadWindowGeometry(const Store& store, const WindowGeometry& fallback) {
    WindowGeometry g = fallback;
    // Width and height count only as a pair: a stored 1280 by 100 leaves both at the fallback, as
    // 100 is below the minimum.
    if (store.hasKey(kWindowWidthKey) && store.hasKey(kWindowHeightKey)) {
        const int w = store.getInt(kWindowWidthKey);
        const int h = store.getInt(kWindowHeightKey);
        if (sane(w) && sane(h)) {
            g.width = w;
            g.height = h;
        }
    }
    // Read separately from the size; a stored value other than 1 means windowed.
    if (store.hasKey(kWindowFullscreenKey)) g.fullscreen = store.getInt(kWindowFullscreenKey) == 1;
    return g;
}

void saveWindowGeometry(Store& store, const WindowGeometry& geometry) {
    // One transaction, so size and mode are committed together.
    Store::Transaction t(store);
    store.setInt(kWindowWidthKey, geometry.width);
    store.setInt(kWindowHeightKey, geometry.height);
    store.setInt(kWindowFullscreenKey, geometry.fullscreen ? 1 : 0);
    t.commit();
}

}  // namespace tf::render
