/*
 * Turns raw button and axis changes into presses and releases of named controls and routes each
 * press to one taker. Buttons reach press and letGo directly, while axes go through setHalf, which
 * makes on and off edges out of a continuous value. A press is offered to the focus ring, then to
 * the modal screen, then to the first live binding. The binding that ran is copied into held_, so
 * update repeats it and letGo releases it even if the table has changed since.
 */
#include "engine/gamepad.hpp"

#include <algorithm>
#include <cmath>

namespace tf {

namespace {

// Indexed by the value of PadButton, so the order must follow the enum. The assertion below
// catches a missing or extra name, but not two that are swapped.
constexpr std::string_view kButtonNames[] = {"a",
                                             "b",
                                             "x",
                                             "y",
                                             "back",
                                             "guide",
                                             "start",
                                             "leftstick",
                                             "rightstick",
                                             "leftshoulder",
                                             "rightshoulder",
                                             "dpup",
                                             "dpdown",
                                             "dpleft",
                                             "dpright"};
static_assert(std::size(kButtonNames) == static_cast<std::size_t>(PadButton::Count));

constexpr std::string_view kAxisNames[] = {"leftx",  "lefty",       "rightx",
                                           "righty", "lefttrigger", "righttrigger"};
static_assert(std::size(kAxisNames) == static_cast<std::size_t>(PadAxis::Count));

bool isTrigger(PadAxis a) {
    return a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
}

// The d-pad walks the focus ring, and keeps walking while held.
constexpr double kWalkRepeat = 0.3;

// Up is positive y here. A zero vector means the control is not on the d-pad, and callers test for
// that.
Vec2 walkDirection(std::string_view control) {
    if (control == "dpup") return {0, 1};
    if (control == "dpdown") return {0, -1};
    if (control == "dpleft") return {-1, 0};
    if (control == "dpright") return {1, 0};
    return {0, 0};
}

}  // namespace

// Count and anything beyond it give an empty name, which buttonChanged ignores.
std::string_view padButtonName(PadButton b) {
    const auto i = static_cast<std::size_t>(b);
    return i < std::size(kButtonNames) ? kButtonNames[i] : std::string_view{};
}

// LeftX with -1 gives "leftx-" and with +1 "leftx+"; a trigger has no sign in its name.
std::string padAxisControl(PadAxis a, int sign) {
    const auto i = static_cast<std::size_t>(a);
    if (i >= std::size(kAxisNames)) return {};
    std::string name(kAxisNames[i]);
    if (!isTrigger(a)) name += sign < 0 ? "-" : "+";
    return name;
}

// Gives 25 names: 15 buttons, two halves for each of 4 stick axes, and 2 triggers.
std::vector<std::string> padControlNames() {
    std::vector<std::string> out;
    for (std::string_view b : kButtonNames) out.emplace_back(b);
    for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a) {
        const auto axis = static_cast<PadAxis>(a);
        if (isTrigger(axis)) {
            out.push_back(padAxisControl(axis, 1));
        } else {
            out.push_back(padAxisControl(axis, -1));
            out.push_back(padAxisControl(axis, 1));
        }
    }
    return out;
}

// Appended, so of two bindings that are both live the one bound earlier runs.
void Gamepad::bind(std::string control, Binding binding) {
    table_[std::move(control)].push_back(std::move(binding));
}

// The result points into table_, so it must not be kept across a change to the bindings; press
// copies it before running anything.
const Gamepad::Binding* Gamepad::liveBinding(std::string_view control) const {
    auto it = table_.find(control);
    if (it == table_.end()) return nullptr;
    for (const Binding& b : it->second)
        if (!b.when || b.when()) return &b;
    return nullptr;
}

// Entries stay in held_ after a release, so finding one is not enough.
bool Gamepad::held(std::string_view control) const {
    auto it = held_.find(control);
    return it != held_.end() && it->second.down;
}

void Gamepad::press(const std::string& control) {
    Held& h = held_[control];
    // A second down without an up between them is ignored, so it neither runs the operation again
    // nor restarts the timer.
    if (h.down) return;
    h.down = true;
    // Cleared first, so a press taken by the ring or the modal screen leaves no old binding for
    // letGo or update to run.
    h.ranBinding = false;
    h.untilRepeat = 0;
    if (const Vec2 dir = walkDirection(control); dir.x != 0 || dir.y != 0) {
        ui_.moveFocus(dir);
        h.untilRepeat = kWalkRepeat;
        return;
    }
    // "a" presses what the ring is on; with no ring shown it is a control like the others.
    if (control == "a" && ui_.pressFocused()) return;
    if (modal_ && modal_(control)) return;
    const Binding* b = liveBinding(control);
    if (!b) return;
    h.ran = *b;
    h.ranBinding = true;
    // A value of 0 means no repeat, since update skips timers that are not above zero.
    h.untilRepeat = b->repeatSeconds;
    ui_.call(h.ran.press);
}

void Gamepad::letGo(const std::string& control) {
    auto it = held_.find(control);
    if (it == held_.end() || !it->second.down) return;
    Held& h = it->second;
    // The state is cleared before the release runs, so an operation that asks held() finds the
    // control up.
    h.down = false;
    if (!h.ranBinding) return;
    h.ranBinding = false;
    // Copied, because the operation may press this control again and overwrite h.ran while it is
    // being called.
    const OperationBinding release = h.ran.release;
    if (!release.empty()) ui_.call(release);
}

void Gamepad::update(double realSeconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(realSeconds > 0)) return;
    // Names first: a repeat may bind or let go of controls.
    std::vector<std::string> due;
    for (auto& [name, h] : held_) {
        if (!h.down || h.untilRepeat <= 0) continue;
        h.untilRepeat -= realSeconds;
        if (h.untilRepeat <= 0) due.push_back(name);
    }
    for (const std::string& name : due) {
        auto it = held_.find(name);
        // An operation run earlier in this loop may have let this control go.
        if (it == held_.end() || !it->second.down) continue;
        Held& h = it->second;
        if (const Vec2 dir = walkDirection(name); dir.x != 0 || dir.y != 0) {
            h.untilRepeat += kWalkRepeat;
            ui_.moveFocus(dir);
            continue;
        }
        if (!h.ranBinding || h.ran.repeatSeconds <= 0) continue;
        // Several periods in one long frame run once: a stall is no reason to spin the wheel.
        h.untilRepeat += h.ran.repeatSeconds;
        // With a period of 0.1 and a timer at -0.25, adding one period leaves -0.15, so it
        // restarts at 0.1 after a single run. It must end above zero or the first loop would skip
        // the control from then on. The timer advances before `when` is asked, so repeats resume
        // if the condition holds again while the control is still down.
        if (h.untilRepeat <= 0) h.untilRepeat = h.ran.repeatSeconds;
        // The screen may have changed under a held control: the repeat stops with it.
        if (h.ran.when && !h.ran.when()) continue;
        const OperationBinding again = h.ran.press;
        ui_.call(again);
    }
}

void Gamepad::buttonChanged(PadButton button, bool down) {
    const std::string_view name = padButtonName(button);
    if (name.empty()) return;
    if (down) {
        press(std::string(name));
    } else {
        letGo(std::string(name));
    }
}

// Two thresholds, 0.5 to press and 0.35 to let go: a rising 0.4 does nothing, the same 0.4 after a
// press keeps the control held, and 0.3 releases it. The flag is set before the call, so a nested
// change to the same half sees the new state.
void Gamepad::setHalf(const std::string& control, bool& state, double magnitude) {
    if (!state && magnitude >= kPushed) {
        state = true;
        press(control);
    } else if (state && magnitude < kLetGo) {
        state = false;
        letGo(control);
    }
}

void Gamepad::axisChanged(PadAxis axis, double value) {
    const auto i = static_cast<std::size_t>(axis);
    // NaN has to stop here, since clamp would pass it on.
    if (i >= axes_.size() || !std::isfinite(value)) return;
    value = std::clamp(value, -1.0, 1.0);
    axes_[i] = value;
    if (isTrigger(axis)) {
        // Triggers use only the second flag of their pair, and a negative reading counts as not
        // pulled.
        setHalf(padAxisControl(axis, 1), pushed_[i][1], std::max(value, 0.0));
        return;
    }
    // A stick swung straight across lets go of one side before it pushes the other.
    if (value >= 0) {
        setHalf(padAxisControl(axis, -1), pushed_[i][0], 0);
        setHalf(padAxisControl(axis, 1), pushed_[i][1], value);
    } else {
        // Going from 0.9 to -0.8 in one event releases the plus half, then presses the minus half
        // with 0.8.
        setHalf(padAxisControl(axis, 1), pushed_[i][1], 0);
        setHalf(padAxisControl(axis, -1), pushed_[i][0], -value);
    }
}

bool Gamepad::control(std::string_view name, bool down) {
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
        if (padButtonName(static_cast<PadButton>(b)) == name) {
            buttonChanged(static_cast<PadButton>(b), down);
            return true;
        }
    }
    for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a) {
        const auto axis = static_cast<PadAxis>(a);
        for (int sign : {-1, 1}) {
            if (padAxisControl(axis, sign) != name) continue;
            // A trigger's name ignores the sign and so already matches at -1; it is therefore
            // given 1 explicitly, as -1 would count as not pulled.
            axisChanged(axis, down ? (isTrigger(axis) ? 1 : sign) : 0);
            return true;
        }
    }
    return false;
}

void Gamepad::disconnected() {
    connected_ = 0;
    // Axes go to zero first, which also resets their pushed_ flags; a flag left set would swallow
    // the next push of that stick.
    for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a)
        axisChanged(static_cast<PadAxis>(a), 0);
    // Names are gathered before any release runs, because an operation may add to held_ during the
    // walk.
    std::vector<std::string> down;
    for (auto& [name, h] : held_)
        if (h.down) down.push_back(name);
    for (const std::string& name : down) letGo(name);
}

}  // namespace tf
