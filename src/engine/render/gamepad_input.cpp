/*
 * Feeds SDL game controller events into the world's single gamepad. Device events open and close
 * pads, which are kept in a map by instance id, and button and axis events are passed on when
 * their id is in that map. The SDL subsystem is started in the constructor and stopped in the
 * destructor, so the object has to live as long as events are handled.
 */
#include "engine/render/gamepad_input.hpp"

#include <SDL.h>

#include <cstdio>

#include "engine/world.hpp"

namespace tf::render {

GamepadInput::GamepadInput(World& world, std::string* notice) : world_(world) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        if (notice) *notice = std::string("no gamepad support (") + SDL_GetError() + ")";
        return;
    }
    started_ = true;
    // Pads already plugged in arrive as "added" events like the ones plugged in later.
}

GamepadInput::~GamepadInput() {
    // Pads are closed before the subsystem that owns them shuts down.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadInput::added(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // The device index is good for opening a pad but shifts as pads come and go. Later events
    // carry the instance id, so that is the key.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        // SDL counts opens of the same device, so this gives back the extra one and the stored
        // pointer stays valid.
        SDL_GameControllerClose(pad);  // the same pad told twice
        return;
    }
    pads_[id] = pad;
    world_.pad().setConnected(connected());
    const char* name = SDL_GameControllerName(pad);
    std::fprintf(stderr, "gamepad: %s connected\n", name ? name : "a pad");
}

void GamepadInput::removed(int instanceId) {
    auto it = pads_.find(instanceId);
    // A device that was never opened, or failed to open, has no entry here.
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    std::fprintf(stderr, "gamepad: a pad was disconnected\n");
    // A pad pulled out with a trigger held must not leave the machine gun firing.
    if (pads_.empty()) {
        world_.pad().disconnected();
    } else {
        world_.pad().setConnected(connected());
    }
}

bool GamepadInput::handle(const SDL_Event& e) {
    switch (e.type) {
        // `which` is a device index in this event but an instance id in the removal event.
        case SDL_CONTROLLERDEVICEADDED:
            added(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removed(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!pads_.count(e.cbutton.which)) return true;
            // SDL's number is cast directly, so PadButton must follow SDL's order; buttons beyond
            // its range are dropped, though the event still counts as handled.
            if (e.cbutton.button < static_cast<int>(PadButton::Count))
                world_.pad().buttonChanged(static_cast<PadButton>(e.cbutton.button),
                                           e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (!pads_.count(e.caxis.which)) return true;
            // The raw range is -32768 to 32767. Dividing each side by its own limit makes both
            // ends exactly -1 and 1; -16384 gives -0.5.
            if (e.caxis.axis < static_cast<int>(PadAxis::Count))
                world_.pad().axisChanged(
                    static_cast<PadAxis>(e.caxis.axis),
                    e.caxis.value < 0 ? e.caxis.value / 32768.0 : e.caxis.value / 32767.0);
            return true;
        default:
            return false;
    }
}

}  // namespace tf::render
