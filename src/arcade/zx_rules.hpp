#pragma once
// The arithmetic of the arcade game, apart from its pictures: the torpedo's slowing run, the
// ship a draw gives, the hit window and the score. Positions are panel units, y up.
#include <cmath>

namespace tf::zx {

inline constexpr float kYStart = -155.0f;  // the torpedo's start height
inline constexpr float kYEnd = -9.6f;      // a running torpedo is spent here
inline constexpr float kSpeedTorp = 8.0f;  // panel units per second at the start
inline constexpr float kXLeft = -318.0f, kXRight = 308.0f;
inline constexpr float kYMinSheep = -90.0f, kYMaxSheep = 9.0f;
inline constexpr float kMinSpeed = 15.0f, kMaxSpeed = 40.0f;
inline constexpr float kSizeX = 70.0f, kSizeY = 20.0f;  // a ship picture before distance
inline constexpr float kYControlMin = 17.8f,
                       kYControlMax = 19.8f;                    // the hit band above the torpedo
inline constexpr float kOffPanel = -220.0f;                     // where pictures not in play wait
inline constexpr int kTorpedoes = 50;                           // for the whole run of the program
inline constexpr int kTonnage[4] = {11000, 7000, 5000, 14000};  // by picture

// The torpedo's move this frame at height y: it slows as it runs away from the boat.
inline float torpedoStep(float y, float frameSeconds) {
    return kSpeedTorp * frameSeconds / (std::fabs((kYStart - y) / 20.0f) + 1.0f);
}

// A ship as the draw makes it: its line, distance in cables, picture size and speed across.
struct Ship {
    float line = 0;       // yRealPos
    int kg = 0;           // distance, cables: the line truncated toward zero, + 100
    float width = 0;      // widhtImage, also the picture's width
    float height = 0;     // the picture's height
    float realSpeed = 0;  // panel units per second
    int knots = 0;        // the speed label's whole knots
};

inline Ship shipOnLine(float line, float speedFigure) {
    Ship s;
    s.line = line;
    s.kg = static_cast<int>(line) + 100;  // the cast truncates toward zero
    s.width = kSizeX - static_cast<float>(s.kg / 5);
    s.height = kSizeY - static_cast<float>(s.kg / 17);
    s.realSpeed = speedFigure / (static_cast<float>(s.kg) * 0.1f);
    s.knots = static_cast<int>(speedFigure);
    return s;
}

// A running torpedo at `torpY` sinks a ship at (shipX, shipY) of width `width`.
inline bool hits(bool torpedoRunning, float torpY, float shipX, float shipY, float width) {
    return torpedoRunning && shipY > torpY + kYControlMin && shipY < torpY + kYControlMax &&
           shipX > -width / 2 && shipX < width / 2;
}

inline int scoreFor(int kg, int tonnage) {
    return kg * tonnage / 10;
}

}  // namespace tf::zx
