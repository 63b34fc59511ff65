/*
 * Turns command-line options into a running windowed game and drives its frame loop. open() works
 * in a fixed order: script, window, renderer, then input, because the renderer needs the window's
 * dialect and live context. run() repeats frame(), which handles events, steps the world, draws
 * and swaps until quit_ is set. The console's screenshot command and the --screenshot option share
 * one path through capture(), which draws again without the overlay.
 */
#include "engine/render/window_app.hpp"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/console.hpp"
#include "engine/render/window_memory.hpp"
#include "engine/world.hpp"

namespace tf {

namespace {

// The whole text must be a number: "600x2" stops at the x and is refused, as are an empty string
// and a value too large for long long.
bool parseInt(std::string_view s, long long& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Copies the view because strtod needs a terminating zero. It also accepts "inf" and "nan", so the
// caller has to check the range.
bool parseDouble(std::string_view s, double& out) {
    char* end = nullptr;
    const std::string copy(s);
    out = std::strtod(copy.c_str(), &end);
    return !copy.empty() && end == copy.c_str() + copy.size();
}

// The counter is unsigned, so `from` must be an earlier reading; a later one would wrap round to a
// huge time.
double secondsSince(std::uint64_t from) {
    return static_cast<double>(SDL_GetPerformanceCounter() - from) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

std::string_view windowOptionsHelp() {
    return "  --size WxH            window size in pixels, 800x600 or more (default: the last "
           "one,\n"
           "                        1280x720)\n"
           "  --fullscreen          start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --windowed            start in a window\n"
           "  --no-vsync            do not wait for the display between frames\n"
           "  --gles                use OpenGL ES 3.0, as on a phone\n"
           "  --msaa N              multisampling with N samples (0: off)\n"
           "  --screenshot FILE     write a PNG of the frame after --after seconds, then quit\n"
           "  --after SECONDS       when to take --screenshot (default 0: the first frame)\n"
           "  --script FILE         run console commands, one a frame; results to stdout\n"
           "  --frames N            quit after N frames\n"
           "  --report-frames       print \"first_frame\" once it is drawn, and at the end the\n"
           "                        median frame time\n";
}

int consumeWindowOption(int argc, char** argv, int i, WindowOptions& o, std::string& error) {
    const std::string_view a = argv[i];
    const bool hasValue = i + 1 < argc;
    const std::string_view v = hasValue ? argv[i + 1] : "";
    auto needValue = [&](const char* what) {
        error = std::string(a) + " needs " + what;
        return -1;
    };
    // The comma sets the option first and then returns 1, the number of arguments used.
    if (a == "--fullscreen") return o.fullscreen = 1, 1;
    if (a == "--windowed") return o.fullscreen = 0, 1;
    if (a == "--no-vsync") return o.vsync = false, 1;
    if (a == "--gles") return o.forceGlEs = true, 1;
    if (a == "--report-frames") return o.reportFrames = true, 1;
    if (a == "--size") {
        if (!hasValue) return needValue("a size like 1280x720");
        // For "1280x720" the x is at 4, giving "1280" before it and "720" after it. The fields are
        // written only when both numbers pass, so a bad size leaves the options as they were.
        const auto x = v.find('x');
        long long w = 0, h = 0;
        if (x == std::string_view::npos || !parseInt(v.substr(0, x), w) ||
            !parseInt(v.substr(x + 1), h) || w < 800 || h < 600 || w > 16384 || h > 16384) {
            // 800 x 600 is the smallest window the game's screens are laid out for.
            error = "--size wants WIDTHxHEIGHT between 800x600 and 16384x16384, not '" +
                    std::string(v) + "'";
            return -1;
        }
        o.width = static_cast<int>(w);
        o.height = static_cast<int>(h);
        return 2;
    }
    if (a == "--msaa") {
        long long n = 0;
        if (!hasValue || !parseInt(v, n) || n < 0 || n > 16) {
            error = "--msaa wants a number of samples from 0 to 16";
            return -1;
        }
        o.msaa = static_cast<int>(n);
        return 2;
    }
    if (a == "--screenshot") {
        if (!hasValue || v.empty()) return needValue("a file name");
        o.screenshot = std::string(v);
        return 2;
    }
    if (a == "--after") {
        double s = 0;
        // Written as !(s >= 0) rather than s < 0 so that NaN is refused too; infinity fails the
        // upper limit of one day.
        if (!hasValue || !parseDouble(v, s) || !(s >= 0) || s > 86400) {
            error = "--after wants seconds (0 or more), not '" + std::string(v) + "'";
            return -1;
        }
        o.screenshotAfter = s;
        return 2;
    }
    if (a == "--script") {
        if (!hasValue || v.empty()) return needValue("a file name");
        // Opened only to find an unreadable file while options are still being parsed; the
        // commands are loaded later, in WindowApp::open().
        std::FILE* f = std::fopen(std::string(v).c_str(), "r");
        if (!f) {
            error = "--script: cannot read " + std::string(v);
            return -1;
        }
        std::fclose(f);
        o.script = std::string(v);
        return 2;
    }
    if (a == "--frames") {
        long long n = 0;
        if (!hasValue || !parseInt(v, n) || n < 1) {
            error = "--frames wants a number of frames (1 or more)";
            return -1;
        }
        o.maxFrames = n;
        return 2;
    }
    return 0;
}

// Any early return destroys the half-built app, so the destructor must cope with a window_ that is
// still null. Loading the script first means a bad one fails before a window appears.
WindowApp::OpenResult WindowApp::open(World& world, Console& console,
                                      const WindowOptions& options) {
    std::unique_ptr<WindowApp> app(new WindowApp(world, console, options));
    if (!options.script.empty()) {
        std::string error;
        if (!app->script_.load(options.script, error)) return {nullptr, error};
        app->scripted_ = true;
    }
    // Taken before the window opens, so the first-frame time includes creating the window and the
    // renderer. The --after delay counts from here as well.
    app->started_ = SDL_GetPerformanceCounter();

    render::WindowConfig config;
    config.vsync = options.vsync;
    config.forceGlEs = options.forceGlEs;
    // Later sources win: the built-in default, then the remembered geometry, then the options. A
    // size option counts only with both sides set, and a fullscreen value of -1 leaves the mode
    // alone.
    if (options.rememberGeometry) {
        config.geometry = render::loadWindowGeometry(world.store(), config.geometry);
    }
    if (options.width > 0 && options.height > 0) {
        config.geometry.width = options.width;
        config.geometry.height = options.height;
    }
    if (options.fullscreen >= 0) config.geometry.fullscreen = options.fullscreen == 1;

    auto opened = render::Window::open(config);
    if (!opened.window) return {nullptr, opened.error};
    app->window_ = std::move(opened.window);

    render::RendererConfig rc;
    rc.dialect = app->window_->dialect();
    // The renderer name picks the quality, and an explicit --msaa, including 0, overrides just the
    // sample count. Both must be settled before init() receives the configuration.
    rc.quality = render::qualityFor(app->window_->glRenderer());
    if (options.msaa >= 0) rc.quality.msaaSamples = options.msaa;
    std::string error;
    if (!app->renderer_.init(rc, error)) return {nullptr, error};
    if (rc.quality.software) {
        std::fprintf(stderr, "tinfish: software rendering (%s): lighter settings\n",
                     app->window_->glRenderer().c_str());
    }

    app->input_ = std::make_unique<render::InputRouter>(world, console, app->overlay_);
    app->input_->setScenePointerHook(options.scenePointer);
    SDL_StopTextInput();  // typing only goes somewhere while the console is open
    std::string padNotice;
    app->pad_ = std::make_unique<render::GamepadInput>(world, &padNotice);
    if (!padNotice.empty()) std::fprintf(stderr, "tinfish: %s\n", padNotice.c_str());

    // The command keeps a raw pointer. That holds when the unique_ptr is moved to the caller, as
    // the object itself stays put, and the destructor replaces the command before the pointer goes
    // stale.
    WindowApp* self = app.get();
    console.addCommand(
        "screenshot",
        [self](const std::vector<std::string>& a) -> Console::Result {
            if (a.size() != 2) return {"error: usage: screenshot <file.png>", true};
            const std::string failure = self->screenshot(a[1]);
            if (!failure.empty()) return {"error: " + failure, true};
            return {"ok: wrote " + a[1]};
        },
        "screenshot <file.png>: write the current frame");
    app->syncScreenSize();
    app->lastFrame_ = SDL_GetPerformanceCounter();
    return {std::move(app), {}};
}

// After this body the members go in reverse order of declaration, so renderer_ is destroyed while
// window_ still holds the GL context. Keep window_ declared before it.
WindowApp::~WindowApp() {
    // The console outlives the window: its screenshot command must not reach back into us.
    console_.addCommand("screenshot", [](const std::vector<std::string>&) -> Console::Result {
        return {"error: screenshots need a window; it is closed", true};
    });
    // window_ is null when opening failed early. The last resize is noted first so that the saved
    // size is current.
    if (window_ && options_.rememberGeometry) {
        window_->noteResized();
        render::saveWindowGeometry(world_.store(), window_->geometry());
    }
}

void WindowApp::syncScreenSize() {
    const render::PixelSize s = window_->drawableSize();
    // An empty drawable leaves the world with its previous screen size rather than a zero one.
    if (s.width > 0 && s.height > 0) world_.setScreenSize(Vec2(s.width, s.height));
}

void WindowApp::draw(bool withConsole) {
    const render::PixelSize s = window_->drawableSize();
    renderer_.render(world_, s.width, s.height, withConsole ? &overlay_ : nullptr);
}

// Must be called before swap(), after which the back buffer's contents are undefined. It draws
// afresh, so the picture has no console even if the frame just drawn did.
render::Image WindowApp::capture() {
    draw(false);
    const render::PixelSize s = window_->drawableSize();
    // Reads from the window's own back buffer, whatever framebuffer the drawing left bound for
    // reading.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    return render::readFramebuffer(s.width, s.height);
}

std::string WindowApp::screenshot(const std::filesystem::path& file) {
    return render::writePng(file, capture());
}

bool WindowApp::frame() {
    if (quit_) return false;
    const std::uint64_t frameStart = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The gamepad sees each event first, and what it takes never reaches the input router.
        if (pad_ && pad_->handle(e)) continue;
        // Both sizes are asked for again on each event, since an earlier one in the same batch may
        // have toggled fullscreen.
        const auto a = input_->handle(e, window_->windowSize(), window_->drawableSize());
        if (a.quit) quit_ = true;
        if (a.toggleFullscreen) window_->toggleFullscreen();
        if (a.resized) window_->noteResized();
    }
    if (quit_) return false;
    // Done after the events and before the script and the step, so both see the size this frame
    // will be drawn at.
    syncScreenSize();

    if (scripted_) {
        // A true result ends the run at once, without stepping or drawing this frame.
        if (script_.step(console_, stdout)) quit_ = true;
        if (quit_) return false;
    }

    // The first frame has no predecessor to measure from and assumes 1/60 s. Later ones are
    // capped: after a stall of 3 s the world advances by just 0.25 s instead of leaping ahead.
    const double dt = frames_ == 0 ? 1.0 / 60.0 : std::min(secondsSince(lastFrame_), 0.25);
    lastFrame_ = SDL_GetPerformanceCounter();
    world_.clock().frameTimeGuessed = frames_ == 0;
    world_.step(dt);
    // The game asked to end (its quit button, after the fade): this frame is the last.
    if (world_.quitRequested()) quit_ = true;

    draw(true);
    ++frames_;
    if (frames_ == 1) firstFrameMs_ = secondsSince(started_) * 1000.0;

    // With a script, the picture waits until the script has set the scene up.
    const bool scriptDone = !scripted_ || script_.finished();
    // Comes after the draw but before the swap, as capture() reads the back buffer. This path
    // returns without swapping, so the last frame is not shown, and a failed write turns the exit
    // status into 1.
    if (!options_.screenshot.empty() && scriptDone &&
        secondsSince(started_) >= options_.screenshotAfter) {
        const std::string failure = screenshot(options_.screenshot);
        if (failure.empty()) {
            std::printf("screenshot: wrote %s\n", options_.screenshot.string().c_str());
        } else {
            std::fprintf(stderr, "tinfish: screenshot failed: %s\n", failure.c_str());
            exitCode_ = 1;
        }
        std::fflush(stdout);
        options_.screenshot.clear();
        quit_ = true;
        return false;
    }
    window_->swap();
    if (options_.reportFrames) {
        // Timed to the end of the drawing, not to when the driver queued it.
        glFinish();
        if (frames_ == 1) {
            std::printf("first_frame\n");
            std::fflush(stdout);
        } else {
            // Covers the whole frame from before the events to the end of drawing, including any
            // wait for the display in the swap.
            frameMs_.push_back(secondsSince(frameStart) * 1000.0);
        }
    }

    if (options_.maxFrames > 0 && frames_ >= options_.maxFrames) quit_ = true;
    // A finished script ends the run, unless a screenshot is still to be taken.
    if (scripted_ && script_.finished() && options_.screenshot.empty()) quit_ = true;
    return !quit_;
}

int WindowApp::run() {
    while (frame()) {
    }
    if (options_.reportFrames) {
        // The first frames upload pictures and warm caches: the steady ones tell the cost.
        std::vector<double> steady(
            frameMs_.begin() + std::min<std::size_t>(frameMs_.size() / 4, 10), frameMs_.end());
        // Of 20 times, 20 / 4 = 5 are dropped and the median is entry 7 of the sorted 15; of 100,
        // the cap drops 10 and it is entry 45 of 90. An even count takes the upper of the two
        // middle values, and a run of one frame reports 0.
        double median = 0;
        if (!steady.empty()) {
            std::sort(steady.begin(), steady.end());
            median = steady[steady.size() / 2];
        }
        std::printf("first_frame_ms=%.1f frame_ms=%.2f frames=%lld\n", firstFrameMs_, median,
                    frames_);
        std::fflush(stdout);
    }
    return exitCode_;
}

// The app is destroyed on return, after the exit code has been copied out, and that is when the
// geometry is saved. A failure to open gives code 1 with the reason.
WindowRunResult runWindowed(World& world, Console& console, const WindowOptions& options) {
    auto opened = WindowApp::open(world, console, options);
    if (!opened.app) return {false, 1, opened.error};
    const int code = opened.app->run();
    return {true, code, {}};
}

}  // namespace tf

namespace tf {
// Gives a reference into the world's environment, not a copy, so changes made through it alter the
// world's own settings.
WaterSettings& WindowApp::water() {
    return world_.environment().water;
}
}  // namespace tf
