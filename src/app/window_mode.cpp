#include "app/window_mode.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "career/menu_script_fields.hpp"
#include "career/menu_texts.hpp"
#include "career/store_keys.hpp"
#include "career/system_language.hpp"
#include "content/game_scene.hpp"
#include "content/map/map_content.hpp"
#include "content/notice_banner.hpp"
#include "content/settings/settings_content.hpp"
#include "content/startup_notices.hpp"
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

int runWindowMode(const Options& o, Store& store, std::uint64_t seed,
                  const Store::Notice& storeNotice) {
    WindowOptions windowOptions;
    std::string error;
    if (!windowOptionsFrom(o, windowOptions, error)) {
        std::fprintf(stderr, "tinfish: %s\n%s%s", error.c_str(), usage().c_str(),
                     windowUsage().c_str());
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
    const bool silent = dynamic_cast<NullAudioBackend*>(wo.audio.get()) != nullptr;
    World world(std::move(wo));
    Console console(world);
    // The mouse's wheel and right button reach the sea map where the interface does not take
    // them.
    windowOptions.scenePointer = [&world](const render::ScenePointerEvent& e) {
        using Phase = render::ScenePointerEvent::Phase;
        if (e.phase == Phase::Wheel && e.wheel.y != 0)
            content::mapWheel(world, e.screen, e.wheel.y);
        if (e.phase == Phase::Down && e.button == 3) content::mapRightClick(world);
    };
    // The player's language before the scene is built: the saved one, else the system's.
    const int lng = store.hasKey(career::keys::kLanguage)
                        ? career::languageIndex(store.getInt(career::keys::kLanguage))
                        : career::systemLanguage();
    auto opened = WindowApp::open(world, console, windowOptions);
    if (!opened.app) {
        // Without a window the missing sound is no news: only the window is told.
        const char* display = std::getenv("DISPLAY");
        const auto kind =
            content::noWindowKind(opened.error, display, std::getenv("WAYLAND_DISPLAY"));
        const std::string message = content::noWindowText(kind, display ? display : "", lng);
        std::fprintf(stderr, "tinfish: %s (%s)\n", message.c_str(), opened.error.c_str());
        return 4;
    }
    // Built once the window knows its size, so the scene wakes with the screen it will have.
    content::buildGameScene(world);
    content::addConsoleCommands(world, console);
    render::Window& window = opened.app->window();
    settings::DisplayLink display;
    display.fullscreen = [&window] { return window.fullscreen(); };
    display.setFullscreen = [&window](bool on) { window.setFullscreen(on); };
    display.windowedSize = [&window] {
        window.noteResized();
        const render::WindowGeometry g = window.geometry();
        return settings::WindowSize{g.width, g.height};
    };
    display.setWindowedSize = [&window](settings::WindowSize s) {
        window.setWindowedSize(s.width, s.height);
    };
    content::connectDisplay(world, std::move(display));
    content::tellStoreNotice(world, storeNotice);
    content::watchStoreFailures(world);
    if (!audioNotice.empty()) {
        const std::string text =
            content::soundNoticeText(silent, o.audioOut.value_or(""), MenuScriptFields::lng);
        std::fprintf(stderr, "tinfish: %s (%s)\n", text.c_str(), audioNotice.c_str());
        content::tellPlayer(world, text);
    }
    return opened.app->run();
}

void showStartupError(const Options& o, const std::string& message) {
    if (o.headless || o.bench) return;
    // A player who started the game from a menu sees no terminal: tell them in a box. Without
    // a display this fails quietly, and the message is on standard error already.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tinfish", message.c_str(), nullptr);
}

}  // namespace tf::app
