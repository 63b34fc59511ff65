#pragma once
// The frame-rate line in the top-left corner: smoothed frame time and frames per second,
// "16.7 ms (60 fps)". Shown from the first timed frame on; the `toggle` operation (bound to
// F9 by the content) hides and shows it.
#include <span>
#include <string>
#include <string_view>

#include "engine/behaviour.hpp"

namespace tf {

class FPSDisplay : public Script<FPSDisplay> {
  public:
    static constexpr std::string_view kClassName = "FPSDisplay";
    static std::span<const Operation<FPSDisplay>> operations();

    void awake() override;
    void update() override;
    void onGui(ImmediateGui& gui) override;
    void toggle() { shown = !shown; }

    // The line as drawn, e.g. "16.7 ms (60 fps)".
    static std::string format(double deltaTime);

    float deltaTime = 0;  // smoothed real frame time, seconds
    int w = 0, h = 0;     // the screen, in pixels
    bool shown = true;

  private:
    bool measured_ = false;  // a real frame time has been seen
};

}  // namespace tf
