#pragma once
// The gamepad: its buttons, its sticks pushed past a point and its triggers pulled become named
// controls ("a", "start", "leftx-", "righttrigger"), and the game binds those to the same named
// operations its keys call. The d-pad walks the interface's focus ring and "a" presses the
// button in it, on every screen, before any binding is asked.
//
// Nothing here knows of SDL: the window feeds the pad's events in (and a test or the console
// can do the same), the world calls update() once a frame for the controls that repeat while
// held.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui.hpp"

namespace tf {

// The buttons in the order of SDL's game-controller buttons.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
// The axes in SDL's order. Sticks run -1 (left, up) .. 1 (right, down); triggers 0 .. 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// The control names, as SDL names buttons and axes; a stick's half is its axis with - or +.
std::string_view padButtonName(PadButton b);
std::string padAxisControl(PadAxis a, int sign);  // sign -1 or +1; triggers ignore it
// Every control a binding may name.
std::vector<std::string> padControlNames();

class Gamepad {
  public:
    explicit Gamepad(Ui& ui) : ui_(ui) {}
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // A stick counts as pushed from this far out, and as let go again below the second value,
    // so a thumb resting near the edge does not flicker.
    static constexpr double kPushed = 0.5, kLetGo = 0.35;

    // A control may carry several bindings: the first whose `when` holds (or that has none)
    // runs. `repeatSeconds` > 0 runs it again at that interval while the control is held.
    // `release`, if any, runs when the control that pressed it is let go, on any screen, so a
    // trigger let go behind a menu still stops.
    struct Binding {
        OperationBinding press;
        std::function<bool()> when;
        double repeatSeconds = 0;
        OperationBinding release;
    };
    void bind(std::string control, Binding binding);
    void unbindAll() { table_.clear(); }
    bool bound(std::string_view control) const { return table_.count(control) != 0; }
    // The bindings of a control, in the order they are tried (empty for an unbound one).
    std::vector<Binding> bindings(std::string_view control) const {
        auto it = table_.find(control);
        return it == table_.end() ? std::vector<Binding>{} : it->second;
    }

    // Input, from the window or a test.
    void buttonChanged(PadButton button, bool down);
    void axisChanged(PadAxis axis, double value);
    // The last pad has gone: everything held is let go.
    void disconnected();
    void setConnected(int pads) { connected_ = pads; }
    int connected() const { return connected_; }
    // A control by name, pressed (true) or let go: what buttonChanged does for a button, or
    // a stick held fully to that side. False for a name that is no control.
    bool control(std::string_view name, bool down);

    // Once a frame, real seconds: repeats of held controls.
    void update(double realSeconds);

    bool held(std::string_view control) const;

    // A screen laid over everything (the settings) hears every control first, after the focus
    // ring has had the d-pad and "a"; true takes the control from the game below.
    void setModal(std::function<bool(std::string_view control)> modal) {
        modal_ = std::move(modal);
    }

  private:
    struct Held {
        bool down = false;
        bool ranBinding = false;  // the press ran `ran` (a copy: bindings may change meanwhile)
        Binding ran;
        double untilRepeat = 0;
    };
    void press(const std::string& control);
    void letGo(const std::string& control);
    const Binding* liveBinding(std::string_view control) const;
    void setHalf(const std::string& control, bool& state, double magnitude);

    Ui& ui_;
    std::function<bool(std::string_view)> modal_;
    std::map<std::string, std::vector<Binding>, std::less<>> table_;
    std::map<std::string, Held, std::less<>> held_;
    std::array<double, static_cast<int>(PadAxis::Count)> axes_{};
    std::array<std::array<bool, 2>, static_cast<int>(PadAxis::Count)> pushed_{};
    int connected_ = 0;
};

}  // namespace tf
