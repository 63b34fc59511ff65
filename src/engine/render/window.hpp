#pragma once
// The game window and its GL context. One context is asked for (desktop GL 3.3 core) and,
// if that fails, one fallback (GL ES 3.0); probing more versions can bring GLX down.
#include <memory>
#include <string>

#include "engine/render/shader_sources.hpp"

struct SDL_Window;

namespace tf::render {

struct WindowGeometry {
    int width = 1280, height = 720;  // the windowed size, in screen coordinates
    bool fullscreen = false;
    bool operator==(const WindowGeometry&) const = default;
};

struct WindowConfig {
    std::string title = "Tinfish";
    WindowGeometry geometry;
    bool vsync = true;
    bool forceGlEs = false;  // skip desktop GL, as a phone would
    // The smallest window the game's screens are laid out for; a smaller display still gets
    // a window as large as it can show.
    int minWidth = 800, minHeight = 600;
};

struct PixelSize {
    int width = 0, height = 0;
};

class Window {
  public:
    struct OpenResult {
        std::unique_ptr<Window> window;
        std::string error;  // why there is no window (no display, no GL 3.3 / ES 3.0)
    };
    static OpenResult open(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    ShaderDialect dialect() const { return dialect_; }
    const std::string& glVersion() const { return version_; }
    const std::string& glRenderer() const { return renderer_; }

    // The framebuffer in pixels (larger than the window's coordinates on high-DPI screens).
    PixelSize drawableSize() const;
    PixelSize windowSize() const;

    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    // The size of the window when it is not fullscreen; in fullscreen it is kept for leaving.
    void setWindowedSize(int width, int height);
    // The size to remember: the last windowed size, and the mode.
    WindowGeometry geometry() const;
    // Call on every resize event, so the windowed size is known when leaving fullscreen.
    void noteResized();

    void setVsync(bool on);
    void swap();

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    ShaderDialect dialect_ = ShaderDialect::Desktop330;
    std::string version_, renderer_;
    bool fullscreen_ = false;
    WindowGeometry windowed_;
    bool ownsVideo_ = false;
};

}  // namespace tf::render
