#pragma once
// The map camera's rules: panning by drag with a gliding stop, the bounds of the chart, the
// zoom slider's sizes and limits, the icons' scale, the wheel's zoom about the pointer.
// Positions are world x and z; the camera hangs `highCam` above the sea looking straight down,
// screen right is +x (east) and screen up +z (north).
#include "engine/math.hpp"

namespace tf {

class MapCamera {
  public:
    float minX = -23500, maxX = 23600;  // bounds of the camera's x
    float minZ = -24400, maxZ = 25400;  // bounds of the camera's z
    float kMove = 20;                   // drag speed factor
    float curMove = 0;                  // current drag or glide factor
    bool premStop = false;              // gliding to a stop after the release
    float speedStop = 50;               // how fast curMove falls while gliding, per real second
    Vec2 touchDelta{0, 0};              // pointer movement of the latest drag event, pixels
    Vec2 OldMousePos{0, 0}, NMousePos{0, 0};
    float highCam = 500;
    float orthSize = 250;  // at creation
    float curOrtSize = 250;
    float minOrt = 100;  // orthographic size per unit of the zoom slider
    float maxOrt = 30;   // the zoom slider's maximum
    float sizeBase = 4, maxSize = 40;

    // The pointer handlers of the drag surface. `zoom` is the zoom slider's value. A press
    // starts still: the last drag's movement does not carry into a new one.
    void down(Vec2 pointer, double zoom);
    void drag(Vec2 pointer);
    void up(double zoom);
    void stop() {
        curMove = 0;
        premStop = false;
    }
    bool moving() const { return curMove > 0 && (touchDelta.x != 0 || touchDelta.y != 0); }

    // One frame of glide and drag from the camera's position (x, z), `realSeconds` of real
    // time: panning and the glide take the same real time at any time acceleration. Past a
    // bound the camera goes back 5 units inside and stops.
    Vec2 step(Vec2 camera, double realSeconds);

    // The zoom slider: orthographic size of a slider value, and the slider's lowest value at a
    // camera `distance` from the boat (far from her, no closer than 10).
    double orthographicSizeOf(double zoom) const { return zoom * minOrt; }
    static double zoomMinimum(double distance) { return distance < 1000 ? 1 : 10; }
    // The icons' scale at an orthographic size.
    double iconScale(double orthographicSize) const;

    // The camera after zooming from `oldSize` to `newSize` about `pointer` (a world x, z
    // under the mouse), which stays where it is on the screen.
    static Vec2 zoomAbout(Vec2 camera, Vec2 pointer, double oldSize, double newSize);
    // A world point under a screen point: the pointer in pixels from the bottom-left, the
    // screen's height in pixels and the camera's orthographic size (half the view's height).
    static Vec2 worldOfScreen(Vec2 camera, Vec2 screenPx, Vec2 screenSize, double orthSize);
};

}  // namespace tf
