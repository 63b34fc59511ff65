/*
 * Turns SDL events into calls on the interface, the scene hook, the key bindings and the console,
 * and reports quit, resize and fullscreen requests back to the caller. Mouse and touch are first
 * converted to framebuffer pixels, then share one path through pointerDown, pointerMove and
 * pointerUp. The first press decides an owner, interface or scene, which receives that pointer's
 * drags and its release; other pointers meanwhile go to the scene. Keys go to the console overlay
 * while it is open and to the world's bindings otherwise.
 */
#include "engine/render/input.hpp"

#include <SDL.h>

#include "engine/console.hpp"
#include "engine/render/console_overlay.hpp"
#include "engine/world.hpp"

namespace tf::render {

// With an 800x600 window on a 1600x1200 framebuffer, (100, 50) becomes (200, 1200 - 100) = (200,
// 1100). A window of zero size falls back to a factor of 1, which avoids dividing by zero.
Vec2 windowPointToPixels(double x, double y, PixelSize window, PixelSize drawable) {
    const double sx = window.width > 0 ? static_cast<double>(drawable.width) / window.width : 1;
    const double sy = window.height > 0 ? static_cast<double>(drawable.height) / window.height : 1;
    return {x * sx, drawable.height - y * sy};
}

// Touches arrive already normalised, so the window size is not needed: (0.25, 0.25) on 1600x1200
// gives (400, 900).
Vec2 touchPointToPixels(double x, double y, PixelSize drawable) {
    return {x * drawable.width, (1 - y) * drawable.height};
}

// Held modifiers form one combined prefix in fixed order: Ctrl and Shift with F3 give
// "Ctrl+Shift+F3" and "F3", but not "Shift+F3". Bindings must spell their modifiers in that order
// to match. A key without a name yields an empty list.
std::vector<std::string> keyBindingNames(const std::string& key, bool ctrl, bool alt, bool shift) {
    std::vector<std::string> names;
    if (key.empty()) return names;
    std::string prefix;
    if (ctrl) prefix += "Ctrl+";
    if (alt) prefix += "Alt+";
    if (shift) prefix += "Shift+";
    if (!prefix.empty()) names.push_back(prefix + key);
    names.push_back(key);
    return names;
}

void InputRouter::toScene(ScenePointerEvent::Phase phase, Vec2 px, int button, std::int64_t finger,
                          Vec2 wheel) {
    // Without a hook, scene events are dropped.
    if (!scene_) return;
    ScenePointerEvent e;
    e.phase = phase;
    e.screen = px;
    e.canvas = world_.ui().screenToCanvas(px);
    e.button = button;
    e.finger = finger;
    e.wheel = wheel;
    scene_(e);
}

void InputRouter::pointerDown(Vec2 px, int button, std::int64_t finger) {
    if (owner_ != Owner::None) {
        // A second finger or button while one is held: the scene may use it (pinch, look).
        toScene(ScenePointerEvent::Phase::Down, px, button, finger);
        return;
    }
    // Remembered for the whole press: pointerMove and pointerUp compare against these to tell the
    // owning pointer from the others.
    pressFinger_ = finger;
    pressButton_ = button;
    // Only the primary button presses the interface's controls.
    if (button == 1 && world_.ui().pointerDown(world_.ui().screenToCanvas(px))) {
        owner_ = Owner::Interface;
        return;
    }
    owner_ = Owner::Scene;
    toScene(ScenePointerEvent::Phase::Down, px, button, finger);
}

void InputRouter::pointerMove(Vec2 px, std::int64_t finger) {
    // The mouse is finger -1, so the same comparison serves both mouse and touch.
    const bool pressing = owner_ != Owner::None && finger == pressFinger_;
    if (pressing && owner_ == Owner::Interface) {
        world_.ui().pointerDrag(world_.ui().screenToCanvas(px));
    } else if (pressing) {
        // Motion events carry no button here, so the drag reports the one that began the press.
        toScene(ScenePointerEvent::Phase::Drag, px, pressButton_, finger);
    } else if (finger < 0 && owner_ == Owner::None) {
        // Hovering exists for the mouse alone, and while nothing is pressed. The scene gets the
        // move as well, since hovering does not claim the pointer.
        world_.ui().pointerHover(world_.ui().screenToCanvas(px));
        toScene(ScenePointerEvent::Phase::Move, px, 0, finger);
    } else {
        // Reached by a pointer that does not hold the press, such as the second finger of a pinch.
        // Button 0 sets it apart from the owner's drag.
        toScene(ScenePointerEvent::Phase::Drag, px, 0, finger);
    }
}

void InputRouter::pointerUp(Vec2 px, int button, std::int64_t finger) {
    // A mouse press ends with the button that began it: with left held, releasing right has the
    // same finger (-1) but button 3, not 1, so it goes to the scene as an extra Up and the left
    // press carries on. For a touch the finger alone decides.
    const bool ending =
        owner_ != Owner::None && finger == pressFinger_ && (finger >= 0 || button == pressButton_);
    if (!ending) {
        toScene(ScenePointerEvent::Phase::Up, px, button, finger);
        return;
    }
    // The press is cleared before the release is passed on, so the router is already free for a
    // new press when the handlers run.
    const Owner owner = owner_;
    owner_ = Owner::None;
    pressFinger_ = -1;
    if (owner == Owner::Interface) {
        world_.ui().pointerUp(world_.ui().screenToCanvas(px));
    } else {
        toScene(ScenePointerEvent::Phase::Up, px, button, finger);
    }
}

// Returns true when the console asks to quit, which can come from Enter alone. The order of the
// checks sets priority: console toggle, fullscreen, open console, key capture, then bindings.
bool InputRouter::keyDown(const SDL_Event& event, Actions& actions) {
    const SDL_Keysym& k = event.key.keysym;
    const bool alt = (k.mod & KMOD_ALT) != 0;
    const bool ctrl = (k.mod & KMOD_CTRL) != 0;
    const bool shift = (k.mod & KMOD_SHIFT) != 0;

    // The key below Esc opens and closes the console on any keyboard layout.
    if (k.scancode == SDL_SCANCODE_GRAVE && !alt && !ctrl) {
        overlay_.toggle();
        if (overlay_.isOpen()) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
        return false;
    }
    const bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
    if (k.sym == SDLK_F11 || (enter && alt)) {
        // Auto-repeat is ignored, or holding the keys would flip the mode back and forth.
        if (!event.key.repeat) actions.toggleFullscreen = true;
        return false;
    }
    if (overlay_.isOpen()) {
        overlay_.keyPressed();
        using Key = ConsoleOverlay::Key;
        if (enter) return overlay_.key(Key::Enter, console_);
        if (k.sym == SDLK_BACKSPACE) overlay_.key(Key::Backspace, console_);
        if (k.sym == SDLK_UP) overlay_.key(Key::HistoryUp, console_);
        if (k.sym == SDLK_DOWN) overlay_.key(Key::HistoryDown, console_);
        if (k.sym == SDLK_ESCAPE) {
            overlay_.key(Key::Close, console_);
            SDL_StopTextInput();
        }
        // An open console swallows the remaining keys, so typing there triggers no bindings.
        return false;
    }
    // This check comes after the console's keys so that a held Backspace or arrow still repeats
    // there, while a binding fires once per press.
    if (event.key.repeat) return false;
    // The key as the layout names it, then by its place on the keyboard.
    std::vector<std::string> names = keyBindingNames(SDL_GetKeyName(k.sym), ctrl, alt, shift);
    // On a French layout, Ctrl with the key in the W position gives "Ctrl+Z", "Z", "Ctrl+W", "W",
    // so the layout's name wins over the position.
    for (auto& n : keyBindingNames(SDL_GetScancodeName(k.scancode), ctrl, alt, shift)) {
        names.push_back(std::move(n));
    }
    KeyBindings& keys = world_.keys();
    // A key being chosen takes the key by its plain name, whatever modifiers are held; a
    // letter of another alphabet ("é", "Ö") by its place on the keyboard, which every layout
    // names alike.
    if (keys.capturing()) {
        std::string name = SDL_GetKeyName(k.sym);
        // A first byte of 0x80 or more marks a UTF-8 character outside ASCII.
        if (name.empty() || static_cast<unsigned char>(name[0]) >= 0x80)
            name = SDL_GetScancodeName(k.scancode);
        keys.pressKeyboard(name, world_.ui());
        return false;
    }
    // The first name that leads to an existing binding wins and ends the search, so one key press
    // runs at most one binding.
    for (const std::string& name : names) {
        const std::string bound = keys.resolve(name);
        if (!bound.empty() && keys.find(bound)) {
            keys.press(bound, world_.ui());
            break;
        }
    }
    return false;
}

void InputRouter::keyUp(const SDL_Event& event) {
    if (overlay_.isOpen()) return;
    const SDL_Keysym& k = event.key.keysym;
    const bool alt = (k.mod & KMOD_ALT) != 0;
    const bool ctrl = (k.mod & KMOD_CTRL) != 0;
    const bool shift = (k.mod & KMOD_SHIFT) != 0;
    std::vector<std::string> names = keyBindingNames(SDL_GetKeyName(k.sym), ctrl, alt, shift);
    for (auto& n : keyBindingNames(SDL_GetScancodeName(k.scancode), ctrl, alt, shift))
        names.push_back(std::move(n));
    // While a key is being chosen, releases are not passed on to the bindings.
    if (world_.keys().capturing()) return;
    for (const std::string& name : names) {
        const std::string bound = world_.keys().resolve(name);
        // Names are tried in the same order as on the press, but matched through findRelease().
        if (!bound.empty() && world_.keys().findRelease(bound)) {
            world_.keys().release(bound, world_.ui());
            break;
        }
    }
}

InputRouter::Actions InputRouter::handle(const SDL_Event& e, PixelSize window, PixelSize drawable) {
    Actions actions;
    switch (e.type) {
        case SDL_QUIT:
            actions.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) actions.quit = true;
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) world_.ui().pointerLeft();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESIZED) {
                actions.resized = true;
            }
            // Handing back the stored button and finger satisfies the ending test in pointerUp, so
            // the owner is told and the press is cleared.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && owner_ != Owner::None) {
                // A press that loses the window would never see its release.
                pointerUp(lastMouse_, pressButton_, pressFinger_);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report touches as mouse events under this id. The finger events below
            // handle them, so taking both would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            lastMouse_ = windowPointToPixels(e.button.x, e.button.y, window, drawable);
            pointerDown(lastMouse_, e.button.button, -1);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            lastMouse_ = windowPointToPixels(e.button.x, e.button.y, window, drawable);
            pointerUp(lastMouse_, e.button.button, -1);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            lastMouse_ = windowPointToPixels(e.motion.x, e.motion.y, window, drawable);
            pointerMove(lastMouse_, -1);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The wheel event is placed at the last known mouse position, and the precise values
            // keep the fractional steps of smooth scrolling.
            toScene(ScenePointerEvent::Phase::Wheel, lastMouse_, 0, -1,
                    Vec2(e.wheel.preciseX, e.wheel.preciseY));
            break;
        case SDL_FINGERDOWN:
            world_.ui().pointerLeft();  // a finger on the glass: no mouse rests anywhere
            pointerDown(touchPointToPixels(e.tfinger.x, e.tfinger.y, drawable), 1,
                        static_cast<std::int64_t>(e.tfinger.fingerId));
            break;
        case SDL_FINGERMOTION:
            pointerMove(touchPointToPixels(e.tfinger.x, e.tfinger.y, drawable),
                        static_cast<std::int64_t>(e.tfinger.fingerId));
            break;
        case SDL_FINGERUP:
            pointerUp(touchPointToPixels(e.tfinger.x, e.tfinger.y, drawable), 1,
                      static_cast<std::int64_t>(e.tfinger.fingerId));
            break;
        case SDL_KEYDOWN:
            // keyDown stands first in the expression so that it runs whatever quit already holds.
            actions.quit = keyDown(e, actions) || actions.quit;
            break;
        case SDL_KEYUP:
            keyUp(e);
            break;
        case SDL_TEXTINPUT:
            overlay_.typeText(e.text.text);
            break;
        default:
            break;
    }
    return actions;
}

}  // namespace tf::render
