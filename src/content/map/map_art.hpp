#pragma once
// The map's own pictures: the boat's icon, the mission area's ring, stand-in symbols for the
// ships, the torpedo and aircraft, in the inks of the chart.
#include <memory>

#include "engine/scene.hpp"

namespace tf::content::map_art {

std::shared_ptr<const Texture> boatIcon();
std::shared_ptr<const Texture> missionArea();
std::shared_ptr<const Texture> shipIcon();
std::shared_ptr<const Texture> aircraftIcon();
std::shared_ptr<const Texture> torpedoIcon();
std::shared_ptr<const Texture> paper();

}  // namespace tf::content::map_art
