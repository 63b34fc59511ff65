/*
 * Saves window geometry to an in-memory store and loads it back, checking that the caller's
 * fallback is returned when the stored size is absent, incomplete or out of range.
 */
#include "engine/render/window_memory.hpp"

#include <gtest/gtest.h>

#include "engine/store.hpp"

namespace tf::render {
namespace {

TEST(WindowMemory, RemembersTheLastSizeAndMode) {
    auto store = Store::inMemory();
    const WindowGeometry fallback{1280, 720, false};
    // An empty store yields the fallback, which differs from both saved geometries, so later
    // matches must come from the store.
    EXPECT_EQ(loadWindowGeometry(*store, fallback), fallback);
    saveWindowGeometry(*store, {1600, 900, true});
    EXPECT_EQ(loadWindowGeometry(*store, fallback), (WindowGeometry{1600, 900, true}));
    saveWindowGeometry(*store, {1024, 768, false});
    EXPECT_EQ(loadWindowGeometry(*store, fallback), (WindowGeometry{1024, 768, false}));
    // Only keys of its own.
    for (const auto& key : store->keys()) EXPECT_EQ(key.rfind("window.", 0), 0u) << key;
}

TEST(WindowMemory, IgnoresSizesNoWindowCouldHave) {
    const WindowGeometry fallback{1280, 720, false};
    // Zero, negative, too small and too large, with each side oversized in turn: one bad dimension
    // rejects the whole pair.
    const std::pair<int, int> bad[] = {{0, 0}, {-5, 600}, {100, 100}, {800, 20000}, {20000, 800}};
    for (auto [w, h] : bad) {
        auto store = Store::inMemory();
        // Written straight to the keys, so loading itself has to reject the size.
        store->setInt(kWindowWidthKey, w);
        store->setInt(kWindowHeightKey, h);
        EXPECT_EQ(loadWindowGeometry(*store, fallback), fallback) << w << "x" << h;
    }
    auto store = Store::inMemory();
    store->setInt(kWindowWidthKey, 1600);  // a width alone is not a size
    EXPECT_EQ(loadWindowGeometry(*store, fallback), fallback);
}

}  // namespace
}  // namespace tf::render
