#pragma once
// The models of everything fired or dropped, built from the mesh kit once per program: a
// Whitehead-pattern torpedo, a drum depth charge, a moored contact mine with its horns and
// sinker, a shell's glowing tracer, a bullet, a wooden float.
#include <memory>

#include "engine/scene.hpp"

namespace tf::content {

struct WeaponMeshes {
    std::shared_ptr<const Mesh> torpedo;      // bow towards -z, 1.2 long, origin amidships
    std::shared_ptr<const Mesh> depthCharge;  // a drum standing on its end
    std::shared_ptr<const Mesh> mine;         // the sphere with its horns
    std::shared_ptr<const Mesh> sinker;       // the mine's anchor, its cable's reel on top
    std::shared_ptr<const Mesh> shell;        // along +x, the tracer at its base
    std::shared_ptr<const Mesh> bullet;       // along +z
    std::shared_ptr<const Mesh> crate;        // a 1 x 1 x 1 float of planks
};

const WeaponMeshes& weaponMeshes();

// Measurements the templates place colliders and effects by.
inline constexpr double kTorpedoLength = 1.2;
inline constexpr double kTorpedoRadius = 0.07;
inline constexpr double kMineRadius = 0.2;
inline constexpr double kChargeRadius = 0.06, kChargeHeight = 0.14;

}  // namespace tf::content
