#pragma once
// The windowed game: the window, the renderer, input and the frame loop around a world.
//
//   each frame: events -> a --script line -> world.step(real frame seconds) -> draw -> swap
//
// Closing the window, SIGTERM (SDL turns it into a quit event), the console's `quit` and the
// game's own request (World::quit) end the loop cleanly; the window's size and mode are kept
// in the store for the next run.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/console_overlay.hpp"
#include "engine/render/gamepad_input.hpp"
#include "engine/render/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/render/script_runner.hpp"
#include "engine/render/window.hpp"

namespace tf {
class World;
class Console;
}  // namespace tf

namespace tf {

struct WindowOptions {
    int width = 0, height = 0;  // 0: the remembered size, else 1280 x 720
    int fullscreen = -1;        // -1: as remembered, 0 windowed, 1 fullscreen
    bool vsync = true;
    bool rememberGeometry = true;  // read and write the window keys of the store
    bool forceGlEs = false;        // ask for GL ES 3.0 straight away, as a phone would
    int msaa = -1;                 // samples; -1: the renderer's choice for the machine
    // Write the frame once `screenshotAfter` seconds of real time have passed since the
    // window opened (and a --script has run to its end), then quit.
    std::filesystem::path screenshot;
    double screenshotAfter = 0;
    std::filesystem::path script;           // console commands, one a frame, results to stdout
    long long maxFrames = 0;                // stop after this many frames (0: no limit)
    bool reportFrames = false;              // say when the first frame is drawn; time them all
    render::ScenePointerHook scenePointer;  // pointer events the interface did not take
};

// Reads one window option at argv[i] (--size WxH, --fullscreen, --windowed, --no-vsync,
// --gles, --msaa N, --screenshot FILE, --after SECONDS, --script FILE, --frames N,
// --report-frames).
// Returns how many arguments it used: 0 when argv[i] is not a window option, -1 when it is
// but its value is bad (then `error` says why).
int consumeWindowOption(int argc, char** argv, int i, WindowOptions& options, std::string& error);
// The usage lines of those options, for --help.
std::string_view windowOptionsHelp();

class WindowApp {
  public:
    struct OpenResult {
        std::unique_ptr<WindowApp> app;
        std::string error;  // "no display (...)", "no OpenGL 3.3 or OpenGL ES 3.0 context (...)"
    };
    static OpenResult open(World& world, Console& console, const WindowOptions& options);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // One frame of the loop. False once the game should stop.
    bool frame();
    // Frames until the game stops; the exit status (0, or 1 when a requested screenshot
    // could not be written).
    int run();

    // Draws the world as it is now into the back buffer, without stepping it.
    void draw(bool withConsole = true);
    // The current frame without the console over it.
    render::Image capture();
    // Writes the current frame; empty on success, else why not.
    std::string screenshot(const std::filesystem::path& file);

    render::Window& window() { return *window_; }
    render::Renderer& renderer() { return renderer_; }
    render::ConsoleOverlay& overlay() { return overlay_; }
    render::InputRouter& input() { return *input_; }
    WaterSettings& water();
    double firstFrameMs() const { return firstFrameMs_; }
    long long frames() const { return frames_; }

  private:
    WindowApp(World& world, Console& console, const WindowOptions& options)
        : world_(world), console_(console), options_(options) {}
    void syncScreenSize();

    World& world_;
    Console& console_;
    WindowOptions options_;
    std::unique_ptr<render::Window> window_;
    render::Renderer renderer_;
    render::ConsoleOverlay overlay_;
    std::unique_ptr<render::InputRouter> input_;
    std::unique_ptr<render::GamepadInput> pad_;
    render::ScriptRunner script_;
    bool scripted_ = false;
    bool quit_ = false;
    int exitCode_ = 0;
    long long frames_ = 0;
    double firstFrameMs_ = 0;
    std::vector<double> frameMs_;  // with reportFrames: each frame after the first
    std::uint64_t started_ = 0, lastFrame_ = 0;
};

struct WindowRunResult {
    bool opened = false;  // false: no window or GL context; `error` says why
    int exitCode = 0;
    std::string error;
};
// Opens the window, runs the game in it until it quits, closes it.
WindowRunResult runWindowed(World& world, Console& console, const WindowOptions& options);

}  // namespace tf
