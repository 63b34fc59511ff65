#pragma once
// The game's clocks. Game time runs at the time scale; scale 0 stops physics steps, game time
// and delayed calls. Inside a physics step deltaTime is the step length.
namespace tf {

struct Clock {
    static constexpr double kFixedDeltaTime = 0.02;

    double time = 0;               // game time, seconds
    double deltaTime = 0;          // this frame's game time (the step length in a physics step)
    double unscaledDeltaTime = 0;  // this frame's real time
    // This frame's real time is a stand-in, not a measurement (a window's first frame, with no
    // frame before it to time): frame-rate readings leave it out.
    bool frameTimeGuessed = false;
    double fixedDeltaTime = kFixedDeltaTime;
    double fixedTime = 0;  // game time of the latest physics step
    double realtimeSinceStartup = 0;
    double timeScale = 1;
    long long frameCount = 0;
    long long fixedStepCount = 0;
    bool inFixedStep = false;
};

}  // namespace tf
