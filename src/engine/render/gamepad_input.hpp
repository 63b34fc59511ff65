#pragma once
// SDL's game controllers into the world's gamepad: pads plugged in are opened, pads pulled out
// closed (everything they held is let go), and their buttons and axes go to World::pad().
// Any number of pads may be plugged in; they all steer the one boat.
#include <map>
#include <string>

union SDL_Event;
struct _SDL_GameController;

namespace tf {
class World;
}

namespace tf::render {

class GamepadInput {
  public:
    // Starts SDL's game-controller support; without it the game runs on keys and mouse and
    // says so once in *notice.
    explicit GamepadInput(World& world, std::string* notice = nullptr);
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // True when the event was a game controller's.
    bool handle(const SDL_Event& event);
    int connected() const { return static_cast<int>(pads_.size()); }
    bool available() const { return started_; }

  private:
    void added(int deviceIndex);
    void removed(int instanceId);

    World& world_;
    bool started_ = false;
    std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
};

}  // namespace tf::render
