/*
 * Turns pointer moves, camera heights and view switches into angles, speeds and water settings,
 * leaving the scene untouched. The drag methods compare the pointer with `posXold`; only the tower
 * look stores the new position, so the orbit and periscope turns rely on it being updated
 * elsewhere.
 */
#include "player/helm_views.hpp"

#include <algorithm>
#include <cmath>

namespace tf {

std::optional<double> HelmViews::aimPitch(double below, double ahead, double fov,
                                          double screenHeight) {
    if (!(ahead > 0.5)) return std::nullopt;
    const double toBoat = std::atan2(below, ahead);
    // The angle from the picture's centre line to the wanted screen height. With below 5, ahead
    // 10, fov 60 and height 0.42, the boat lies 26.6 degrees down, the offset is 5.3, and the
    // pitch is about 21.3.
    const double offset = std::atan((1 - 2 * screenHeight) * std::tan(fov * kDegToRad / 2));
    return (toBoat - offset) / kDegToRad;
}

double HelmViews::orbitDegrees(float pointerX, double frameSeconds) const {
    return (pointerX > posXold ? 1 : -1) * speedRotate * frameSeconds;
}

double HelmViews::outOfBand(double y, bool movingUp) const {
    if (!insideBand(y)) return y;
    return movingUp ? upLevel : downLevel;
}

void HelmViews::lookFromTower(float x, float y, float dt) {
    if (x < posXold - 3) x_rotCam += speedRealX * dt;
    if (x > posXold + 3) x_rotCam -= speedRealX * dt;
    posXold = x;
    if (y < posYold - 3) y_rotCam += speedRealY * dt;
    if (y > posYold + 3) y_rotCam -= speedRealY * dt;
    posYold = y;
    y_rotCam = std::clamp(y_rotCam, -30.0f, 2.0f);
}

float HelmViews::toggleBinoculars() {
    onBinokle = !onBinokle;
    if (onBinokle) {
        // Dividing slows the look to suit the magnified picture: 80 becomes 16 and 30 becomes 6.
        speedRealX = speedLookRubkaX / minSpeed;
        speedRealY = speedLookRubkaY / minSpeed;
        return camViewBinokle;
    }
    speedRealX = speedLookRubkaX;
    speedRealY = speedLookRubkaY;
    return camViewStandart;
}

double HelmViews::periscopeDegrees(float pointerX, double frameSeconds) const {
    return (pointerX > posXold ? 1 : -1) * speedPeriscope * frameSeconds;
}

double HelmViews::compass(float pitch, double yaw) {
    double c = pitch - 90;
    if (yaw == 270) c = -c;
    return c;
}

HelmViews::WaterLook HelmViews::waterLook(double camY, bool mapOpen, bool periscopeShown) {
    if (camY > 0) return {Water::Above, !mapOpen, 1.0f};
    if (mapOpen) return {Water::Unchanged, false, 0.0f};
    return {Water::Below, true, periscopeShown ? 1.0f : 0.5f};
}

}  // namespace tf
