#pragma once
// The convoys in the scene: the route tables on "ScriptObject", the convoy template the
// headquarters creates the thirteen convoys from, and the convoy's marker on the sea chart.
#include <string_view>

#include "engine/world.hpp"

namespace tf::content {

void registerConvoyFields();
// `PointConvoi` on the controller; the headquarters' convoy template.
void buildConvoyContent(World& world, GameObject& controller);

// "prefConvoi": tag "Konvoi", a ConvoyScript, six station points "target_1" .. "target_6".
Template convoyTemplate();
// "prefKonvoi": a sign laid flat on the sea, read on the chart as "a convoy was here", that
// removes itself after a while.
Template convoyMarkerTemplate();
// The station point of row k (1 .. 6) in the convoy's own axes (+z its way ahead).
Vec3 convoyStationOffset(int k);
// The ship type a convoy makes for a row ("suh1Pr", "esm2", ...): the scene's own template, or
// while that type is not built yet, the plain target hull in its place.
Template convoyShipTemplate(std::string_view name);

}  // namespace tf::content
