// Writes a picture of the renderer's showcase scene: the screenshots in docs/ come from it.
//   render_showcase --size 1280x720 --out docs/render-1280x720.png
#include <cstdio>
#include <string>

#include "engine/console.hpp"
#include "engine/render/window_app.hpp"
#include "engine/world.hpp"
#include "testkit/showcase_scene.hpp"

// Reads the options, builds the scene, opens the window, lets time pass and saves one picture.
// Returns 2 for a bad command line, 1 when the window or the picture fails, and 0 when the file is
// written.
int main(int argc, char** argv) {
    tf::WindowOptions options;
    options.rememberGeometry = false;
    options.vsync = false;
    std::string out = "showcase.png";
    // The step is missing on purpose: each branch moves i by the number of arguments it used.
    for (int i = 1; i < argc;) {
        std::string error;
        // Negative means a bad window option with the reason in error, positive is the number of
        // arguments used, and zero leaves the argument to the checks below.
        const int used = tf::consumeWindowOption(argc, argv, i, options, error);
        if (used < 0) {
            std::fprintf(stderr, "render_showcase: %s\n", error.c_str());
            return 2;
        }
        if (used > 0) {
            i += used;
        } else if (std::string(argv[i]) == "--out" && i + 1 < argc) {
            out = argv[i + 1];
            i += 2;
        } else {
            std::fprintf(stderr, "usage: render_showcase [--size WxH] [--out FILE.png]\n");
            return 2;
        }
    }
    tf::World world;
    tf::Console console(world);
    tf::showcase::buildShowcase(world);
    auto opened = tf::WindowApp::open(world, console, options);
    if (!opened.app) {
        std::fprintf(stderr, "render_showcase: could not open a window: %s\n",
                     opened.error.c_str());
        return 1;
    }
    // Let the funnel smoke fill out before the picture.
    for (int i = 0; i < 240; ++i) world.step(1.0 / 60.0);
    // An empty string means success; otherwise it holds the reason.
    const std::string failure = opened.app->screenshot(out);
    if (!failure.empty()) {
        std::fprintf(stderr, "render_showcase: %s\n", failure.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
