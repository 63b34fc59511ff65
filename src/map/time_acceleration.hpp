#pragma once
// Time acceleration on the map: the chosen scale `realTime` (1 .. 55), the slider's label, the
// lock that convoys nearby put on it, and the steps the + and - keys go through.
#include <string>

namespace tf {

class TimeAcceleration {
  public:
    static constexpr double kSteps[] = {1, 2, 5, 10, 20, 35, 55};

    float realTime = 1;       // the chosen time acceleration
    float maxSpeedTime = 55;  // the slider's maximum
    bool locked = false;      // the slider ignores input (a convoy is near)

    // The label under the slider: the value alone when it is exactly 1, else "x" and the value
    // in plain decimal form ("x55", "x2.5").
    static std::string label(double value);
    // The scale a press of + (up) or - (down) goes to from `value`: the next step of the list
    // beyond it, held at the ends.
    static double stepFrom(double value, bool up);
    // Clamped to 1 .. maxSpeedTime.
    double clamp(double value) const;
};

}  // namespace tf
