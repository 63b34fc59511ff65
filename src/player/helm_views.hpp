#pragma once
// The camera views' state and rules: the outside camera's orbit and its height band, the
// tower look and the binoculars, the periscope's compass, and whether the picture and the
// sound are taken above or below the water. The controller applies them to the scene.
#include <optional>

#include "engine/math.hpp"

namespace tf {

class HelmViews {
  public:
    // ---- Outside view ----
    // Orbit about the pivot for one drag event: + when the pointer moved right, − otherwise.
    double orbitDegrees(float pointerX, double frameSeconds) const;
    bool mayOrbit() const { return distPlayer > minDistCam; }
    // The outside camera may go down while above the boat's height less minDown, up while
    // below maxUp.
    bool mayLower(double camY, float boatY) const { return camY > boatY - minDown; }
    bool mayRaise(double camY) const { return camY < maxUp; }
    // The camera never rests inside the surface band: a height strictly inside it goes to the
    // band's edge on the side it came from. Heights outside the band are returned unchanged.
    double outOfBand(double y, bool movingUp) const;
    bool insideBand(double y) const { return y > downLevel && y < upLevel; }
    bool tooFar(float distance) const { return distance > maxDist; }
    // Where the boat sits in the outside picture: her centre this far up the screen (0 the
    // bottom, 1 the top), clear of the button bar along the bottom at any window size.
    static constexpr double kBoatScreenHeight = 0.42;
    // The outside camera's pitch (degrees, positive looking down) that shows a boat lying
    // `below` lower and `ahead` away at `screenHeight` of a picture `fov` degrees high; nothing
    // when the camera is right above or below her.
    static std::optional<double> aimPitch(double below, double ahead, double fov,
                                          double screenHeight = kBoatScreenHeight);
    // Field of view of the outside view: B zooms it to the binoculars' 8 degrees, without
    // the binoculars' overlay (they belong to the tower).
    float outsideFieldOfView() const { return outsideZoom ? camViewBinokle : camFocusAround; }
    void resetOutside() {
        posCamAround = {-10, 4.6, -6.6};
        angleYCam = 62;
    }

    // ---- Tower view ----
    // One drag event: moves of 3 pixels or less are ignored; the vertical look stays within
    // −30 … 2 degrees, the horizontal turns without limit.
    void lookFromTower(float pointerX, float pointerY, float frameSeconds);
    Vec3 towerEuler() const { return {y_rotCam, 180 - x_rotCam, 0}; }
    // Binoculars on or off; returns the field of view in force. The divided look speeds stay
    // until the binoculars are next switched off, whatever view comes between.
    float toggleBinoculars();

    // ---- Periscope ----
    // Periscope turn for one drag event.
    double periscopeDegrees(float pointerX, double frameSeconds) const;
    // The compass needle from the periscope's local pitch (`anglePer2`) and yaw.
    static double compass(float pitch, double yaw);

    // ---- Above or below the water ----
    enum class Water { Above, Below, Unchanged };
    struct WaterLook {
        Water look;
        bool setVolume;  // the master volume is the controller's to set
        float volume;
    };
    // What the underwater switch does for a camera at height `camY`: with the sea map open
    // the map owns the volume, and below water it changes nothing at all.
    static WaterLook waterLook(double camY, bool mapOpen, bool periscopeShown);

    // Fields of view.
    float camViewStandart = 60, camViewBinokle = 8, camFocusPeriscope = 15, camFocusAround = 60;
    float upLevel = 0.25f, downLevel = -0.25f;
    float speedRotate = 70, speedUpDown = 6, maxUp = 10, minDown = 3;
    float maxDist = 40, minDistCam = 7;
    float speedLookRubkaX = 80, speedLookRubkaY = 30, minSpeed = 5;
    float speedPeriscope = 10;

    bool aroundView = true;
    bool outsideZoom = false;  // the outside camera zoomed in with B
    Vec3 posCamAround{-10, 4.6, -6.6};
    float angleYCam = 62;
    float distPlayer = 0;
    bool followMode = false;
    float x_rotCam = 0, y_rotCam = 0;
    float speedRealX = 0, speedRealY = 0;
    bool onBinokle = false;
    float posX = 0, posXold = 0, posY = 0, posYold = 0;
    float anglePer2 = 0;
};

}  // namespace tf
