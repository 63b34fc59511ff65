#include "fx/fps_display.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/clock.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace tf {

std::span<const Operation<FPSDisplay>> FPSDisplay::operations() {
    static constexpr std::array<Operation<FPSDisplay>, 1> ops{{{"toggle", &FPSDisplay::toggle}}};
    return ops;
}

void FPSDisplay::awake() {
    const Vec2 s = world().screenSize();
    w = static_cast<int>(s.x);
    h = static_cast<int>(s.y);
}

void FPSDisplay::update() {
    if (time().frameTimeGuessed) return;
    const auto frame = static_cast<float>(time().unscaledDeltaTime);
    // The first frame timed starts the average: smoothing up from zero would read ten times
    // too fast for the first second.
    if (!measured_) {
        deltaTime = frame;
        measured_ = true;
        return;
    }
    deltaTime += (frame - deltaTime) * 0.1f;
}

std::string FPSDisplay::format(double dt) {
    char text[64];
    if (!(dt > 0) || !std::isfinite(dt)) {
        // The first frames, before any frame time has been seen.
        std::snprintf(text, sizeof text, "%.1f ms (0 fps)", dt > 0 ? dt * 1000.0 : 0.0);
    } else {
        std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", dt * 1000.0, 1.0 / dt);
    }
    return text;
}

void FPSDisplay::onGui(ImmediateGui& gui) {
    if (!shown || !measured_) return;  // nothing to tell before a frame has been timed
    // The window can change size (a desktop window, fullscreen): follow it.
    w = static_cast<int>(gui.screenSize.x);
    h = static_cast<int>(gui.screenSize.y);
    const int size = h * 2 / 100;
    gui.label({0, 0, static_cast<double>(w), static_cast<double>(size)}, format(deltaTime),
              {0.9f, 0.9f, 0.9f, 1}, size, TextAlign::UpperLeft);
}

}  // namespace tf
