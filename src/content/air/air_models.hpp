#pragma once
// The models of the enemy in the air, built from the mesh kit once per program: a two-seat
// reconnaissance biplane with a water-cooled engine, a lighter single-seat scout with a rotary
// engine, their two-bladed wooden propellers, and a free gas balloon in its net with the
// wicker basket below. The aircraft fly along +z with their wings in x, at the shape's scale;
// the balloon's basket hangs below its origin, the centre of the envelope.
#include <memory>

#include "engine/scene.hpp"

namespace tf::content {

struct AircraftShape {
    double length;      // nose to rudder
    double span;        // of the upper wing
    double lowerSpan;   // of the lower wing
    double chord;       // of the wings
    double gap;         // between the wings
    double stagger;     // the upper wing ahead of the lower
    double noseZ;       // the propeller's hub
    double bodyWidth;   // of the fuselage at the cockpit
    double bodyHeight;  // likewise
    bool rotary;        // a round cowling (the scout) or a flat-nosed engine with its radiator
    int seats;
    Colour linen, body, metal;
    // The whole model's scale from the measurements above: the game's aircraft are drawn a
    // little larger than life beside its boats, so that they read at a few hundred units.
    double scale = 1;
};

const AircraftShape& reconnaissanceShape();
const AircraftShape& scoutShape();

struct AircraftMeshes {
    std::shared_ptr<const Mesh> airframe, airframeFar;  // the far one for the distance
    std::shared_ptr<const Mesh> propeller;              // turns about z, hub at the origin
};

const AircraftMeshes& reconnaissanceMeshes();
const AircraftMeshes& scoutMeshes();

inline constexpr double kBalloonRadius = 2.6;
inline constexpr double kBasketDrop = 5.0;  // basket's floor below the envelope's centre
const std::shared_ptr<const Mesh>& balloonMesh();

}  // namespace tf::content
