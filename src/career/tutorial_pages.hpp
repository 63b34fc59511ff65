#pragma once
// Where each tutorial page puts its text and its picture.
#include "engine/math.hpp"
#include "engine/ui.hpp"

namespace tf::career {

inline constexpr int kTutorialPages = 13;

enum class TutorialPicture { Empty, Button1, Button2, Button3, MoveDrag, MovePoint };

struct TutorialLayout {
    Vec2 textSize, textPosition;
    TextAlign align;
    Vec2 pictureSize, picturePosition;
    TutorialPicture picture;
};

// Pages 1..13; others are brought into range.
TutorialLayout tutorialLayout(int page);

}  // namespace tf::career
