#pragma once
// The pictures of the career's screens, painted at start-up: four views of the Baltic for the
// menu, the four boats for the headquarters, and the tutorial's pictures of the helm.
#include <memory>

#include "engine/scene.hpp"

namespace tf::content::art {

// 1 the harbour at dusk, 2 a convoy on the horizon, 3 a boat diving, 4 a stormy sea.
std::shared_ptr<const Texture> menuBackground(int n);
// Side views of boats 1..4.
std::shared_ptr<const Texture> boatPicture(int boat);

enum class TutorialArt { Button1, Button2, Button3, MoveDrag, MovePoint, Empty };
std::shared_ptr<const Texture> tutorialPicture(TutorialArt which);

}  // namespace tf::content::art
