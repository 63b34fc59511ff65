#pragma once
// The shapes of the four boats: early submarines of their size, built from the mesh kit.
#include <memory>

#include "engine/scene.hpp"
#include "player/boat_classes.hpp"

namespace tf::content {

// The measurements every part of a boat is placed by (scene units, the boat's own frame,
// bow towards -z, the origin on the hull's axis), gathered from the boat's class.
struct BoatShape {
    int number;
    double length;
    double radius;     // of the pressure hull
    double waterline;  // local height of the sea surface when surfaced
    double deckY;      // top of the deck casing
    double towerZ;     // centre of the conning tower along the hull
    double towerLength, towerWidth, towerTop;
    double periscopeTop;
    int propellers;
    bool deckGun, machineGun, mines;
};

constexpr BoatShape shapeOf(const BoatClass& c) {
    const BoatDimensions& d = c.model;
    return {c.number,          d.length,      d.radius,     c.waterline(), d.deckY,
            d.towerZ,          d.towerLength, d.towerWidth, d.towerTop,    d.periscopeTop,
            c.hull.propellers, c.deckGun,     c.machineGun, c.minelayer()};
}

const BoatShape& boatShape(int number);

struct BoatMeshes {
    std::shared_ptr<const Mesh> hull, hullFar;  // hull with casing and tower; a coarse copy
    std::shared_ptr<const Mesh> periscope;
    std::shared_ptr<const Mesh> propeller;
    std::shared_ptr<const Mesh> rudder;
    std::shared_ptr<const Mesh> gunMount, gunCradle, gunBarrel;
    std::shared_ptr<const Mesh> machineGunStand, machineGun;
};

// Built once per program and shared by every boat of the type.
const BoatMeshes& boatMeshes(int number);

}  // namespace tf::content
