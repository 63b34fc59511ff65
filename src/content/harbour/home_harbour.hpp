#pragma once
// The home harbour by Kotlin: a quay with warehouses and cranes west of the berth, a finger
// pier, a breakwater with a lighthouse to the south, mooring buoys and a moored collier. It
// keeps clear of the berth, the way out north and the launches' circuit.
#include "engine/world.hpp"

namespace tf::content {

// Where a boat lies at the port, and which way it faces there (its bow to the north).
inline constexpr double kBerthX = 23071.43;
inline constexpr double kBerthZ = 1776.689;
inline constexpr double kBerthYaw = 180;

// Builds the harbour: "portObj" (quay, buildings, breakwater; solid, tagged "Terrain") and
// "portObjekt" (buoys, the moored ship, lamps), the two objects the sea map hides.
GameObject& buildHomeHarbour(World& world);

}  // namespace tf::content
