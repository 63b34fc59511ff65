// The tutorial's pictures: a page without one draws nothing where its picture box sits.
#include "career/tutorial_pages.hpp"
#include "career_fixture.hpp"
#include "engine/scene.hpp"

namespace tf {
namespace {

using testing_career::CareerTest;

TEST_F(CareerTest, PagesWithoutAPictureDrawNothingInItsPlace) {
    start();
    run("call MenuScript.pressTutorial");
    int centred = 0;
    for (int page = 1; page <= career::kTutorialPages; ++page) {
        const UiNode& pic = ui("pictures");
        ASSERT_TRUE(pic.image);
        if (career::tutorialLayout(page).picture == career::TutorialPicture::Empty) {
            ++centred;
            // A plain rectangle would be drawn in the image's colour: white.
            const auto& sprite = pic.image->sprite;
            ASSERT_NE(sprite, nullptr) << "page " << page;
            bool clear = true;
            for (size_t i = 3; i < sprite->rgba.size(); i += 4)
                clear = clear && sprite->rgba[i] == 0;
            EXPECT_TRUE(clear) << "page " << page << " draws its empty picture";
        } else {
            EXPECT_NE(pic.image->sprite, nullptr) << "page " << page;
        }
        run("call MenuScript.rightTutorial");
    }
    EXPECT_GT(centred, 0);
}

}  // namespace
}  // namespace tf
