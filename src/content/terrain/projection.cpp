/*
 * Converts between longitude and latitude and the scene's plane by the spherical conic formulas.
 * Both directions share the cone radius rho, the distance from the cone's apex, which shrinks
 * northwards; hence the minus sign that makes z grow to the north.
 */
#include "content/terrain/projection.hpp"

#include <cmath>

#include "engine/math.hpp"

namespace tf::content {
namespace {

constexpr double kDeg = kPi / 180.0;
constexpr double kEarthRadiusKm = 6371.0;

double coneRadius(double latRad, const ConicProjection& p) {
    return p.f * std::pow(std::tan(kPi / 4 + latRad / 2), -p.cone);
}

}  // namespace

// On the central meridian theta is 0, so x equals offsetX there.
ScenePoint toScene(const GeoPoint& geo, const ConicProjection& p) {
    const double rho = coneRadius(geo.latDeg * kDeg, p);
    const double theta = p.cone * (geo.lonDeg - p.centralLonDeg) * kDeg;
    return {p.unitsPerRadian * rho * std::sin(theta) + p.offsetX,
            -p.unitsPerRadian * rho * std::cos(theta) + p.offsetZ};
}

// Undoes toScene step by step, so the two must change together.
GeoPoint toGeo(const ScenePoint& scene, const ConicProjection& p) {
    const double x = (scene.x - p.offsetX) / p.unitsPerRadian;
    const double y = (p.offsetZ - scene.z) / p.unitsPerRadian;
    const double rho = std::hypot(x, y);
    const double lon = p.centralLonDeg * kDeg + std::atan2(x, y) / p.cone;
    const double lat = 2 * std::atan(std::pow(p.f / rho, 1 / p.cone)) - kPi / 2;
    return {lon / kDeg, lat / kDeg};
}

double unitsPerKm(double latDeg, const ConicProjection& p) {
    const double lat = latDeg * kDeg;
    return p.unitsPerRadian * p.cone * coneRadius(lat, p) / std::cos(lat) / kEarthRadiusKm;
}

}  // namespace tf::content
