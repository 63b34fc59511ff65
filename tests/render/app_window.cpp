// The windowed game around the world: console screenshots, the GL ES fallback, quitting,
// scripted runs, the remembered window and fullscreen.
#include <SDL.h>
#include <stb_image.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/store.hpp"
#include "window_fixture.hpp"

namespace tf::render::testing {
namespace {

namespace fs = std::filesystem;

// The folder carries the process id, so test programs running side by side do not overwrite each
// other's files. Nothing deletes it afterwards, and tests that check for a new file remove the old
// one first.
fs::path scratch(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("tinfish-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

// Reads only the image header, which is enough to tell a real picture of the right size from an
// empty or broken file. The sizes are meaningful only when this returns true.
bool pngSize(const fs::path& file, int& w, int& h) {
    int channels = 0;
    return stbi_info(file.string().c_str(), &w, &h, &channels) == 1;
}

class AppWindowTest : public WindowTest {
  protected:
    // The base must run first, since the showcase is built into the world it provides.
    void SetUp() override {
        WindowTest::SetUp();
        showcase::buildShowcase(*world_);
    }
};

TEST_F(AppWindowTest, TheConsoleWritesScreenshotsAndSaysWhenItCannot) {
    open();
    // The first open may leave no window, and the test then ends early. Later opens in the same
    // test are asserted instead, because a window has already been shown to work.
    if (!app_) return;
    const fs::path file = scratch("console.png");
    const Console::Result ok = console_->execute("screenshot " + file.string());
    EXPECT_FALSE(ok.error) << ok.line;
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(file, w, h));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    const Console::Result noFolder = console_->execute("screenshot /nonexistent/x.png");
    EXPECT_TRUE(noFolder.error);
    EXPECT_NE(noFolder.line.find("/nonexistent"), std::string::npos);
    EXPECT_TRUE(console_->execute("screenshot").error);
    // The console outlives the window here, so its screenshot command is still registered when
    // there is nothing left to draw with.
    app_.reset();
    // With the window gone the command answers instead of reaching into a closed renderer.
    const Console::Result closed = console_->execute("screenshot " + file.string());
    EXPECT_TRUE(closed.error);
}

TEST_F(AppWindowTest, GlEsContextDrawsTheSameScene) {
    WindowOptions options;
    options.forceGlEs = true;
    open(options);
    if (!app_) return;
    EXPECT_EQ(app_->window().dialect(), ShaderDialect::Es300);
    EXPECT_NE(app_->window().glVersion().find("OpenGL ES"), std::string::npos);
    const Image es = app_->capture();
    // Row 5 is close to the top edge, where the sky should be. Blue must exceed red by more than
    // 40, which a black or grey frame would fail.
    const std::uint8_t* zenith = es.pixel(640, 5);
    EXPECT_GT(zenith[2], zenith[0] + 40);
    // The first window is closed before the second opens; the captured image is kept for the
    // comparison below.
    app_.reset();

    open();
    ASSERT_TRUE(app_);
    EXPECT_EQ(app_->window().dialect(), ShaderDialect::Desktop330);
    const Image gl = app_->capture();
    EXPECT_LT(differenceAround(es, gl, {640, 360}, 200), 3.0) << "the two dialects disagree";
}

TEST_F(AppWindowTest, MultisamplingResolvesIntoTheWindow) {
    WindowOptions options;
    options.msaa = 4;
    open(options);
    if (!app_) return;
    const Image smooth = app_->capture();
    app_.reset();
    open();
    ASSERT_TRUE(app_);
    const Image plain = app_->capture();
    // Both bounds matter. Zero difference would mean the option had no effect, while a large one
    // would mean the resolve altered whole surfaces.
    const double d = differenceAround(smooth, plain, {640, 360}, 300);
    EXPECT_GT(d, 0.0) << "multisampling changed nothing: was it used?";
    EXPECT_LT(d, 4.0) << "the resolved frame should only differ along edges";
}

// Three ways to stop are tried, each on a newly opened window, so that a stop left over from one
// cannot pass for the next. The frame that runs before each request shows that the loop was not
// already ending.
TEST_F(AppWindowTest, QuitEventsAndSigtermEndTheLoop) {
    open();
    if (!app_) return;
    EXPECT_TRUE(app_->frame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(app_->frame());
    app_.reset();

    open();
    ASSERT_TRUE(app_);
    EXPECT_TRUE(app_->frame());
    // raise() returns only after the handler has run, so the very next frame can act on it.
    // Without a handler the signal would end the test program itself.
    std::raise(SIGTERM);  // SDL's handler turns it into a quit event
    EXPECT_FALSE(app_->frame());
    app_.reset();

    open();  // the game's own request, as its quit button makes it
    ASSERT_TRUE(app_);
    EXPECT_TRUE(app_->frame());
    world_->quit();
    EXPECT_FALSE(app_->frame());
}

TEST_F(AppWindowTest, AScriptRunsAFrameAtATimeThenTheScreenshotEndsTheRun) {
    const fs::path script = scratch("script.txt");
    const fs::path shot = scratch("after.png");
    fs::remove(shot);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the window reads it. Of the four lines only the two find commands cost a frame; the
    // comment and the blank line do not, hence the count of 2 below.
    std::ofstream(script) << "# a scripted look at the sea\nfind Submarine\n\nfind Nothing\n";
    WindowOptions options;
    options.script = script;
    options.screenshot = shot;
    // Zero makes the screenshot due at once, so only the unfinished script can hold it back.
    options.screenshotAfter = 0;
    ::testing::internal::CaptureStdout();
    open(options);
    // Standard output is already being captured, and gtest allows one capture at a time. The early
    // return must therefore end it, or the next test that captures would abort.
    if (!app_) {
        ::testing::internal::GetCapturedStdout();
        return;
    }
    const int code = app_->run();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(app_->frames(), 2) << "one frame a command; the screenshot waits for the last";
    EXPECT_NE(out.find("active"), std::string::npos) << out;  // find Submarine: "... active"
    EXPECT_NE(out.find("absent"), std::string::npos) << out;
    EXPECT_NE(out.find("screenshot: wrote"), std::string::npos) << out;
    int w = 0, h = 0;
    EXPECT_TRUE(pngSize(shot, w, h));
}

TEST_F(AppWindowTest, TheScreenshotWaitsItsSecondsOfRealTime) {
    const fs::path shot = scratch("later.png");
    fs::remove(shot);
    WindowOptions options;
    options.screenshot = shot;
    options.screenshotAfter = 0.5;
    // The clock starts before the window opens, so the time measured includes opening. That is
    // harmless because only a lower bound is checked.
    const auto start = std::chrono::steady_clock::now();
    ::testing::internal::CaptureStdout();
    open(options);
    if (!app_) {
        ::testing::internal::GetCapturedStdout();
        return;
    }
    EXPECT_EQ(app_->run(), 0);
    ::testing::internal::GetCapturedStdout();
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5);
    // A first frame slower than the wait (a busy machine) may rightly be the one written.
    if (app_->firstFrameMs() < 500) {
        EXPECT_GT(app_->frames(), 1);
    }
    EXPECT_TRUE(fs::exists(shot));
}

// The quit comes first, so the find after it must not run: its answer would contain "active", as
// the scripted run above shows. The run ends before a single frame is counted, yet still returns
// 0.
TEST_F(AppWindowTest, AScriptThatQuitsEndsTheRunAtOnce) {
    const fs::path script = scratch("quit.txt");
    std::ofstream(script) << "quit\nfind Submarine\n";
    WindowOptions options;
    options.script = script;
    ::testing::internal::CaptureStdout();
    open(options);
    if (!app_) {
        ::testing::internal::GetCapturedStdout();
        return;
    }
    EXPECT_EQ(app_->run(), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("active"), std::string::npos) << out;
    EXPECT_EQ(app_->frames(), 0);
}

TEST_F(AppWindowTest, TheWindowComesBackAtItsLastSize) {
    // This is set before opening so that the window's geometry is stored when it closes.
    remember_ = true;
    open();
    if (!app_) return;
    SDL_SetWindowSize(app_->window().sdl(), 1000, 640);
    // A frame is run so that the loop can take in the new size before closing stores it.
    app_->frame();
    app_.reset();  // closing writes the window keys
    EXPECT_EQ(world_->store().getInt("window.width"), 1000);
    EXPECT_EQ(world_->store().getInt("window.height"), 640);
    EXPECT_EQ(world_->store().getInt("window.fullscreen"), 0);

    WindowOptions remembered;
    remembered.width = -1;  // neither size given: take the stored one
    remembered.height = -1;
    open(remembered);
    ASSERT_TRUE(app_);
    const PixelSize s = app_->window().windowSize();
    EXPECT_EQ(s.width, 1000);
    EXPECT_EQ(s.height, 640);
}

TEST_F(AppWindowTest, F11TogglesFullscreenAndBackToTheWindowedSize) {
    remember_ = true;
    open();
    if (!app_) return;
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    f11.key.keysym.scancode = SDL_SCANCODE_F11;
    // SDL copies the event into its queue, so the same variable can be pushed again later for the
    // way back.
    SDL_PushEvent(&f11);
    app_->frame();
    // Two frames follow each key press, which leaves one for the toggle and one for size events
    // that arrive after it.
    app_->frame();
    EXPECT_TRUE(app_->window().fullscreen());
    SDL_DisplayMode mode{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    EXPECT_EQ(world_->screenSize(), Vec2(mode.w, mode.h));
    EXPECT_TRUE(app_->window().geometry().fullscreen);
    // The geometry keeps 1280 while the screen itself has the desktop's size; this is what the
    // second press goes back to.
    EXPECT_EQ(app_->window().geometry().width, 1280) << "the windowed size is kept";
    SDL_PushEvent(&f11);
    app_->frame();
    app_->frame();
    EXPECT_FALSE(app_->window().fullscreen());
    EXPECT_EQ(world_->screenSize(), Vec2(1280, 720));
}

TEST_F(AppWindowTest, PointerEventsReachTheInterfaceAndTheScene) {
    int clicks = 0;
    std::vector<ScenePointerEvent> scene;
    UiNode& button = world_->ui().root().addChild("Hit");
    button.place({0, 0}, {600, 300}, {100, 100});
    button.setButton({{}, {}, {}, [&] { ++clicks; }});
    WindowOptions options;
    options.scenePointer = [&](const ScenePointerEvent& e) { scene.push_back(e); };
    open(options);
    if (!app_) return;
    const auto push = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.windowID = 0;
        SDL_PushEvent(&e);
    };
    // SDL counts y down from the top and the interface counts up from the bottom, so 720 - 350 =
    // 370 in the event means a height of 350, on the button.
    push(SDL_MOUSEBUTTONDOWN, 650, 720 - 350);
    push(SDL_MOUSEBUTTONUP, 650, 720 - 350);
    push(SDL_MOUSEBUTTONDOWN, 100, 100);
    push(SDL_MOUSEBUTTONUP, 100, 100);
    // All four events are queued by now, and this one frame has to deliver them in order.
    app_->frame();
    EXPECT_EQ(clicks, 1);
    // The scene hears of the press the interface did not take (and of any hovering).
    std::vector<ScenePointerEvent> presses;
    for (const auto& e : scene) {
        if (e.phase != ScenePointerEvent::Phase::Move) presses.push_back(e);
    }
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].phase, ScenePointerEvent::Phase::Down);
    EXPECT_EQ(presses[1].phase, ScenePointerEvent::Phase::Up);
    // The scene also gets its position counted from the bottom: 720 - 100 = 620.
    EXPECT_DOUBLE_EQ(presses[0].screen.y, 620);
}

}  // namespace
}  // namespace tf::render::testing
