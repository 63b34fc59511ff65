#include "app/window_mode.hpp"

#include <SDL.h>

#include <cstdio>

#include "content/game_scene.hpp"
#include "content/map/map_content.hpp"
#include "content/notice_banner.hpp"
#include "content/store_notices.hpp"
#include "engine/audio_openal/create_audio_backend.hpp"
#include "engine/console.hpp"
#include "engine/render/window_app.hpp"
#include "engine/world.hpp"

namespace tf::app {

namespace {

// The window options main() did not know (--size, --fullscreen, ...), checked here.
bool windowOptionsFrom(const Options& o, WindowOptions& w, std::string& error) {
    if (o.screenshot) w.screenshot = *o.screenshot;
    w.screenshotAfter = o.screenshotAfter;
    if (o.script && *o.script != "-") w.script = *o.script;
    std::vector<std::string> args{"tinfish"};
    args.insert(args.end(), o.rest.begin(), o.rest.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    int argc = static_cast<int>(argv.size());
    for (int i = 1; i < argc;) {
        int used = consumeWindowOption(argc, argv.data(), i, w, error);
        if (used < 0) return false;
        if (used == 0) {
            error = "unknown option '" + args[static_cast<size_t>(i)] + "'";
            return false;
        }
        i += used;
    }
    return true;
}

}  // namespace

std::string windowUsage() {
    return "in a window:\n" + std::string(tf::windowOptionsHelp());
}

int runWindowMode(const Options& o, Store& store, std::uint64_t seed, const Store::Notice& storeNotice) {
    WindowOptions windowOptions;
    std::string error;
    if (!windowOptionsFrom(o, windowOptions, error)) {
        std::fprintf(stderr, "tinfish: %s\n%s%s", error.c_str(), usage().c_str(), windowUsage().c_str());
        return 2;
    }
    AudioOptions audioOptions;
    if (o.audioOut) {
        audioOptions.output = AudioOptions::Output::WavFile;
        audioOptions.wavPath = *o.audioOut;
    }
    // The terrain, the sounds and the pictures are made on other threads while the window
    // opens and the scene is built.
    content::prepareGameScene();
    std::string audioNotice;
    WorldOptions wo;
    wo.seed = seed;
    wo.store = &store;
    wo.audio = createAudioBackend(audioOptions, &audioNotice);
    if (!audioNotice.empty()) std::fprintf(stderr, "tinfish: %s\n", audioNotice.c_str());
    World world(std::move(wo));
    Console console(world);
    // The mouse's wheel and right button reach the sea map where the interface does not take
    // them.
    windowOptions.scenePointer = [&world](const render::ScenePointerEvent& e) {
        using Phase = render::ScenePointerEvent::Phase;
        if (e.phase == Phase::Wheel && e.wheel.y != 0) content::mapWheel(world, e.screen, e.wheel.y);
        if (e.phase == Phase::Down && e.button == 3) content::mapRightClick(world);
    };
    auto opened = WindowApp::open(world, console, windowOptions);
    if (!opened.app) {
        std::string message = "Tinfish could not open a window: " + opened.error +
                              "\n(tinfish --headless runs the game without one)";
        std::fprintf(stderr, "tinfish: %s\n", message.c_str());
        return 4;
    }
    // Built once the window knows its size, so the scene wakes with the screen it will have.
    content::buildGameScene(world);
    content::addConsoleCommands(world, console);
    content::tellStoreNotice(world, storeNotice);
    content::watchStoreFailures(world);
    return opened.app->run();
}

void showStartupError(const Options& o, const std::string& message) {
    if (o.headless || o.bench) return;
    // A player who started the game from a menu sees no terminal: tell them in a box. Without
    // a display this fails quietly, and the message is on standard error already.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tinfish", message.c_str(), nullptr);
}

}  // namespace tf::app
