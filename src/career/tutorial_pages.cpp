#include "career/tutorial_pages.hpp"

#include <algorithm>

namespace tf::career {

namespace {

// The three layouts: text in the middle with no picture, a list beside a column of buttons,
// and a caption above a wide picture.
TutorialLayout centre() {
    return {{600, 380}, {-19, 27}, TextAlign::MiddleCenter,
            {1, 1},     {-285, 0}, TutorialPicture::Empty};
}
TutorialLayout list(TutorialPicture p) {
    return {{600, 380}, {70, 27}, TextAlign::MiddleLeft, {100, 350}, {-285, 0}, p};
}
TutorialLayout top(TutorialPicture p) {
    return {{600, 150}, {0, 125}, TextAlign::UpperCenter, {550, 250}, {0, -34}, p};
}

}  // namespace

TutorialLayout tutorialLayout(int page) {
    switch (std::clamp(page, 1, kTutorialPages)) {
        case 3:
            return list(TutorialPicture::Button1);
        case 4:
            return list(TutorialPicture::Button2);
        case 6:
            return list(TutorialPicture::Button3);
        case 8:
            return top(TutorialPicture::MoveDrag);
        case 9: {
            TutorialLayout l = top(TutorialPicture::MovePoint);
            l.pictureSize = {500, 270};
            return l;
        }
        default:
            return centre();
    }
}

}  // namespace tf::career
