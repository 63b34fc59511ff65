#pragma once
// The helm's instruments and overlays, painted once per program: dials in cream with black
// numerals and brass rims, the telegraph, the wheel, the periscope and binocular masks.
#include <memory>

#include "engine/scene.hpp"

namespace tf::content::helm_art {

// A dial whose needle turns by `degreesPerUnit` clockwise from `zeroAngle` (degrees, 0 at
// twelve o'clock, counter-clockwise positive as the interface turns nodes), with `ticks` + 1
// marks from 0 to `ticks` x `tickStep` units.
std::shared_ptr<const Texture> dialFace(double zeroAngle, double degreesPerUnit, double tickStep,
                                        int ticks, bool redEnd);
std::shared_ptr<const Texture> needle();
std::shared_ptr<const Texture> telegraphFace();
std::shared_ptr<const Texture> telegraphLever();
std::shared_ptr<const Texture> wheel();
std::shared_ptr<const Texture> periscopeMask();
std::shared_ptr<const Texture> bearingRing();
std::shared_ptr<const Texture> compassRose();
std::shared_ptr<const Texture> boatSilhouette();
std::shared_ptr<const Texture> binocularMask();
// The guns' fire button: a red push in a brass ring.
std::shared_ptr<const Texture> fireButton();
// A weapon's reload ring: a white band round a button, tinted and filled by the reload.
std::shared_ptr<const Texture> reloadRing();
// The gun layer's sight: a ring and a cross, open at the centre.
std::shared_ptr<const Texture> gunSight();

}  // namespace tf::content::helm_art
