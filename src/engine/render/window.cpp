/*
 * Brings up SDL video, a window and its GL context, then keeps track of the window's size and
 * mode. open() clamps the geometry to the display and tries the context requests in order until
 * one yields a recent enough version; the other methods act on the window it made. They share
 * windowed_, the size outside fullscreen: resizes write it, and leaving fullscreen and geometry()
 * read it.
 */
#include "engine/render/window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace tf::render {

namespace {

struct ContextRequest {
    bool es;
    int major, minor;
    const char* label;
};

// Must run before the window is created, as SDL picks the window's pixel format from these
// attributes. The reset keeps the second request from inheriting anything set for the first.
void setAttributes(const ContextRequest& r) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        r.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, r.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, r.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // No sRGB framebuffer (refused under Xvfb) and no multisampled window: multisampling,
    // where the machine can afford it, happens in an offscreen buffer.
}

// glGetString gives null on an error, and building a std::string from null is undefined, so that
// case becomes an empty string.
std::string glString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

}  // namespace

Window::OpenResult Window::open(const WindowConfig& config) {
    // Touch comes as finger events; synthetic mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A display that is there but slow to answer (a busy X server) makes SDL fall back to
    // drawing nowhere; give it a few more tries before telling the player there is none.
    const bool displayNamed = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
    const bool driverAsked = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    std::string driver;
    // With a display named, this makes at most six attempts with five waits of 200 ms between
    // them, so a dead display costs about a second. With none named, the first failure is final.
    for (int attempt = 0;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (displayNamed && attempt < 5) {
                SDL_Delay(200);
                continue;
            }
            return {nullptr, std::string("no display (") + SDL_GetError() + ")"};
        }
        driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const bool nowhere = driver == "offscreen" || driver == "dummy";
        // A driver that draws nowhere is accepted only when SDL_VIDEODRIVER was set, since then it
        // may be what the caller wants.
        if (!nowhere || driverAsked) break;
        // Video has to be shut down before the next attempt, or SDL would keep the driver it
        // already chose.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (!displayNamed || attempt >= 5)
            return {nullptr, "no display (only SDL's " + driver +
                                 " driver is available; is DISPLAY or WAYLAND_DISPLAY set?)"};
        SDL_Delay(200);
    }
    std::unique_ptr<Window> w(new Window());
    // From here the destructor shuts video down, so later failures can simply return.
    w->ownsVideo_ = true;
    // The player's sleep time-out is off while the game runs.
    SDL_DisableScreenSaver();

    WindowGeometry g = config.geometry;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        g.width = std::min(g.width, usable.w);
        g.height = std::min(g.height, usable.h);
    }
    // The minimum shrinks with the display too. On a usable area of 640x480, a wish for 1280x720
    // becomes 640x480 and so does the 800x600 minimum; unshrunk, it would push the window back to
    // 800x600, off the screen. If the bounds are unknown, usable stays zero and nothing is
    // clamped.
    int minWidth = config.minWidth, minHeight = config.minHeight;
    if (usable.w > 0 && usable.h > 0) {
        minWidth = std::min(minWidth, usable.w);
        minHeight = std::min(minHeight, usable.h);
    }
    g.width = std::max({g.width, minWidth, 320});
    g.height = std::max({g.height, minHeight, 200});
    w->windowed_ = g;

    const ContextRequest desktop{false, 3, 3, "OpenGL 3.3 core"};
    const ContextRequest es{true, 3, 0, "OpenGL ES 3.0"};
    std::string failures;
    for (const ContextRequest* r : {&desktop, &es}) {
        if (config.forceGlEs && !r->es) continue;
        setAttributes(*r);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (g.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Each request gets a new window, because the attributes it was created with cannot be
        // changed afterwards.
        w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, g.width, g.height, flags);
        if (!w->window_) {
            failures +=
                std::string(failures.empty() ? "" : "; ") + r->label + ": " + SDL_GetError();
            continue;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (!w->context_) {
            failures +=
                std::string(failures.empty() ? "" : "; ") + r->label + ": " + SDL_GetError();
            SDL_DestroyWindow(w->window_);
            w->window_ = nullptr;
            continue;
        }
        // Creating the context also made it current, which epoxy needs to answer. It reports 3.3
        // as 33. A driver may hand out something other than what was asked, so the limit and the
        // dialect follow the context received, not the request.
        const int version = epoxy_gl_version();
        const bool desktopGl = epoxy_is_desktop_gl();
        if ((desktopGl && version < 33) || (!desktopGl && version < 30)) {
            failures += std::string(failures.empty() ? "" : "; ") + r->label +
                        ": got only version " + std::to_string(version / 10) + "." +
                        std::to_string(version % 10);
            // The context goes before its window, and both pointers are cleared so that neither
            // the check after the loop nor the destructor uses a dead handle.
            SDL_GL_DeleteContext(w->context_);
            SDL_DestroyWindow(w->window_);
            w->context_ = nullptr;
            w->window_ = nullptr;
            continue;
        }
        w->dialect_ = desktopGl ? ShaderDialect::Desktop330 : ShaderDialect::Es300;
        break;
    }
    if (!w->window_) return {nullptr, "no OpenGL 3.3 or OpenGL ES 3.0 context (" + failures + ")"};

    if (minWidth > 0 && minHeight > 0) SDL_SetWindowMinimumSize(w->window_, minWidth, minHeight);
    w->fullscreen_ = g.fullscreen;
    w->version_ = glString(GL_VERSION);
    w->renderer_ = glString(GL_RENDERER);
    // The swap interval belongs to the current context, so this has to wait until one exists.
    w->setVsync(config.vsync);
    return {std::move(w), {}};
}

// Runs in reverse order of creation. Each step is guarded because open() can drop a half-built
// Window.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize Window::drawableSize() const {
    PixelSize s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

PixelSize Window::windowSize() const {
    PixelSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

void Window::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    // Takes the present size while fullscreen_ is still false; once it is true, noteResized()
    // ignores the call.
    if (on) noteResized();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        // The mode changes only if SDL managed the switch, so a failed attempt leaves the flag
        // matching the screen.
        fullscreen_ = on;
        if (!on) SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    }
}

void Window::setWindowedSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    windowed_.width = width;
    windowed_.height = height;
    if (!fullscreen_) SDL_SetWindowSize(window_, width, height);
}

// Ignores fullscreen, maximised and minimised sizes, so windowed_ keeps the last size of an
// ordinary window to return to.
void Window::noteResized() {
    if (fullscreen_) return;
    if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) return;
    const PixelSize s = windowSize();
    if (s.width > 0 && s.height > 0) {
        windowed_.width = s.width;
        windowed_.height = s.height;
    }
}

WindowGeometry Window::geometry() const {
    WindowGeometry g = windowed_;
    g.fullscreen = fullscreen_;
    return g;
}

void Window::setVsync(bool on) {
    // Adaptive sync first (late frames tear instead of halving the rate), then plain.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Reached when sync is off, or when the driver refused the adaptive interval of -1.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace tf::render
