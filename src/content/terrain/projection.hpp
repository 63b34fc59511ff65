#pragma once
// The map projection that ties the game's sea to the real Baltic: a spherical Lambert
// conformal conic fitted to the coastline. Scene x points east, z north, in scene units
// (about 28 m each); the constants are the fit and must match the ones the terrain tool wrote
// into the terrain's parameter file.

namespace tf::content {

struct GeoPoint {
    double lonDeg = 0;
    double latDeg = 0;
};

struct ScenePoint {
    double x = 0;
    double z = 0;
};

struct ConicProjection {
    double unitsPerRadian = 216974.25352820975;  // s
    double cone = 0.6885997760474785;            // n, standard parallel 43.51937 deg
    double centralLonDeg = 20.857394140754494;   // lonc
    double f = 1.8847059971502553;               // F
    double offsetX = 5850.79575756684;           // tx
    double offsetZ = 165994.74423437822;         // tz
};

// The fit the game's coordinates are built on.
inline constexpr ConicProjection kBalticProjection{};

ScenePoint toScene(const GeoPoint& geo, const ConicProjection& p = kBalticProjection);
GeoPoint toGeo(const ScenePoint& scene, const ConicProjection& p = kBalticProjection);

// Scene units per kilometre on the ground at a latitude (the conic is conformal, so the
// same along both axes).
double unitsPerKm(double latDeg, const ConicProjection& p = kBalticProjection);

}  // namespace tf::content
