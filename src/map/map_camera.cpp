/*
 * Turns pointer drags into camera movement with a fading glide, and does the arithmetic of zoom
 * and screen positions. down, drag and up only record the pointer and the speed factor; step uses
 * them once a frame and returns a position that the caller must apply.
 */
#include "map/map_camera.hpp"

#include <algorithm>

namespace tf {

void MapCamera::down(Vec2 pointer, double zoom) {
    premStop = false;
    curMove = static_cast<float>(kMove * zoom / 6);
    OldMousePos = pointer;
    NMousePos = pointer;
    touchDelta = {0, 0};
}

void MapCamera::drag(Vec2 pointer) {
    NMousePos = pointer;
    touchDelta = pointer - OldMousePos;
    OldMousePos = pointer;
}

void MapCamera::up(double zoom) {
    premStop = true;
    curMove = static_cast<float>(kMove * zoom / 6);
}

Vec2 MapCamera::step(Vec2 camera, double realSeconds) {
    if (premStop) {
        // Released at zoom 3, curMove starts at 20 * 3 / 6 = 10 and, falling by 50 a second, ends
        // after 0.2 s.
        curMove -= static_cast<float>(speedStop * realSeconds);
        if (curMove <= 0) {
            curMove = 0;
            premStop = false;
        }
    }
    const double camX = camera.x, camZ = camera.y;
    Vec2 next{camX - touchDelta.x * curMove * realSeconds,
              camZ - touchDelta.y * curMove * realSeconds};
    // The bounds are tested on where the camera stood at the start of the frame, in this order.
    if (camX > maxX) {
        next = {maxX - 5.0, camZ};
        curMove = 0;
    }
    if (camX < minX) {
        next = {minX + 5.0, camZ};
        curMove = 0;
    }
    if (camZ > maxZ) {
        // Past both an x and a z bound, this replaces the x correction, which then follows on the
        // next frame.
        next = {camX, maxZ - 5.0};
        curMove = 0;
    }
    if (camZ < minZ) {
        next = {camX, minZ + 5.0};
        curMove = 0;
    }
    return next;
}

double MapCamera::iconScale(double orthographicSize) const {
    // Size 150 gives 4; from 1500 upwards the scale stays at 40.
    return std::min<double>(maxSize, orthographicSize / 150 * sizeBase);
}

Vec2 MapCamera::zoomAbout(Vec2 camera, Vec2 pointer, double oldSize, double newSize) {
    if (oldSize <= 0) return camera;
    // With the camera at 0, the pointer at 100 and the size halved, the camera moves to 50.
    return pointer - (pointer - camera) * (newSize / oldSize);
}

Vec2 MapCamera::worldOfScreen(Vec2 camera, Vec2 screenPx, Vec2 screenSize, double orthSize) {
    if (screenSize.y <= 0) return camera;
    const double unitsPerPixel = 2 * orthSize / screenSize.y;
    return {camera.x + (screenPx.x - screenSize.x / 2) * unitsPerPixel,
            camera.y + (screenPx.y - screenSize.y / 2) * unitsPerPixel};
}

}  // namespace tf
