#pragma once
// The pictures of the career's screens, painted in the background at start-up: four views of
// the Baltic for the menu and the tutorial's pictures of the helm (the headquarters' boats are
// drawn from their models, boat_portrait.hpp).
#include <memory>

#include "engine/scene.hpp"

namespace tf::content::art {

// 1 the harbour at dusk, 2 a convoy on the horizon, 3 a boat diving, 4 a stormy sea.
std::shared_ptr<const Texture> menuBackground(int n);

enum class TutorialArt { Button1, Button2, Button3, MoveDrag, MovePoint, Empty };
std::shared_ptr<const Texture> tutorialPicture(TutorialArt which);

}  // namespace tf::content::art
