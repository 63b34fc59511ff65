// News the player must see at once (a damaged save set aside) stands across the top of the
// screen, then goes, even while the game is paused.
#include <gtest/gtest.h>

#include "content/notice_banner.hpp"
#include "engine/world.hpp"

namespace tf::content {
namespace {

TEST(NoticeBanner, ShowsItsTextThenGoesInRealTime) {
    World w;
    tellPlayer(w, "The saved game was damaged and has been kept aside.", 2);
    UiNode* banner = w.ui().find("noticeBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeInHierarchy());
    EXPECT_EQ(banner->text->text, "The saved game was damaged and has been kept aside.");
    w.setTimeScale(0);  // paused: the banner must still go
    for (int i = 0; i < 60; ++i) w.step(1.0 / 60);
    EXPECT_TRUE(banner->activeInHierarchy());
    for (int i = 0; i < 90; ++i) w.step(1.0 / 60);
    EXPECT_FALSE(banner->activeInHierarchy());
}

}  // namespace
}  // namespace tf::content
