#pragma once
// The enemy in the air as templates under the names the scene knows them by:
//   PrefAir       the two-seat reconnaissance biplane (AirMove), the alarm's first aircraft
//   Prefkestrel   the lighter single-seat scout (AirMove, its second type)
//   PrefShar      a free balloon with its basket (SharMove)
//   vspleskBig    the tall splash of an aircraft going into the sea
//   prefAirCrash  an aircraft breaking up against a hull or the shore: fire, smoke, the crash
// and the balloons the scene places over the Gulf of Finland and off the home harbour.
#include <span>
#include <string_view>

#include "engine/math.hpp"
#include "engine/world.hpp"

namespace tf::content {

Template airTemplate(std::string_view name);
std::span<const std::string_view> airTemplateNames();

// Where the scene's balloons start (x, height, z).
std::span<const Vec3> balloonPlaces();
void placeBalloons(World& world);

}  // namespace tf::content
