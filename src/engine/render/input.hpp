#pragma once
// Window input to the game: mouse and touch become the interface's pointer events (and,
// where the interface does not take them, the scene's), keys become named operations
// through the world's key bindings, and the console gets its keys and typed text.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/render/window.hpp"

union SDL_Event;

namespace tf {
class World;
class Console;
}  // namespace tf

namespace tf::render {

class ConsoleOverlay;

// A pointer event the interface did not take: for the scene (aiming, the map).
struct ScenePointerEvent {
    enum class Phase { Down, Drag, Up, Move, Wheel };
    Phase phase = Phase::Down;
    Vec2 screen{0};            // pixels, origin bottom-left
    Vec2 canvas{0};            // interface canvas units
    int button = 1;            // 1 left, 2 middle, 3 right; touches are 1
    std::int64_t finger = -1;  // the touch, or -1 for the mouse
    Vec2 wheel{0};             // wheel steps, for Phase::Wheel
};
using ScenePointerHook = std::function<void(const ScenePointerEvent&)>;

// Window coordinates (origin top-left, in screen coordinates) to framebuffer pixels with the
// origin bottom-left; the two differ on high-DPI screens.
Vec2 windowPointToPixels(double x, double y, PixelSize window, PixelSize drawable);
// A touch position (0..1 across the window, from the top-left) to framebuffer pixels.
Vec2 touchPointToPixels(double x, double y, PixelSize drawable);

// The names key bindings use ("F3", "W", "Return", "Left"), with "Ctrl+", "Alt+" and
// "Shift+" in front when those are held. Most specific first.
std::vector<std::string> keyBindingNames(const std::string& keyName, bool ctrl, bool alt,
                                         bool shift);

class InputRouter {
  public:
    InputRouter(World& world, Console& console, ConsoleOverlay& overlay)
        : world_(world), console_(console), overlay_(overlay) {}
    void setScenePointerHook(ScenePointerHook hook) { scene_ = std::move(hook); }

    struct Actions {
        bool quit = false;
        bool toggleFullscreen = false;
        bool resized = false;
    };
    Actions handle(const SDL_Event& event, PixelSize window, PixelSize drawable);

  private:
    enum class Owner { None, Interface, Scene };
    void pointerDown(Vec2 px, int button, std::int64_t finger);
    void pointerMove(Vec2 px, std::int64_t finger);
    void pointerUp(Vec2 px, int button, std::int64_t finger);
    void toScene(ScenePointerEvent::Phase phase, Vec2 px, int button, std::int64_t finger,
                 Vec2 wheel = Vec2(0));
    bool keyDown(const SDL_Event& event, Actions& actions);
    void keyUp(const SDL_Event& event);

    World& world_;
    Console& console_;
    ConsoleOverlay& overlay_;
    ScenePointerHook scene_;
    Owner owner_ = Owner::None;
    std::int64_t pressFinger_ = -1;  // which touch (or -1, the mouse) holds the press
    int pressButton_ = 0;
    Vec2 lastMouse_{0};
};

}  // namespace tf::render
