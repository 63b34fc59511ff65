#pragma once
// The bow tubes and the minelayer's hatch: the depth window in which anything may leave the
// boat, which tube a press fires, the tubes' reload and the hatch's cycle. The controller
// applies the answers to the scene (the torpedo, the dummies in the tubes, the buttons).
#include <optional>

namespace tf {

class Launchers {
  public:
    // Where the boat lies against her release window (`deptTorpMax` the shallowest depth,
    // `deptTorpMin` the deepest); the window is closed at both ends.
    enum class Window { TooShallow, TooDeep, Open };
    static Window window(float currentDept, float deptTorpMax, float deptTorpMin);

    // What a press on the fire button does: tube 1 first, then tube 2; with no tube ready
    // the tubes are reported empty, whatever the count; a ready tube with no torpedo aboard
    // fires nothing.
    enum class Shot { Nothing, Tube1, Tube2, TubesEmpty };
    Shot choose(int numTorpedo) const;

    // The creation of the controller: tubes and hatch not ready, their clocks at `now`, the
    // first reload 30 s.
    void restart(double now);

    // Tube `tube` (1 or 2) has fired at `now`, leaving `torpediesLeft` aboard; `newReload` is
    // the crew's reload time for the next round. Returns when the dummy torpedo goes back
    // into that tube (the reload in force before this shot less 2 s), or nothing when the
    // last torpedo has gone.
    std::optional<double> fired(int tube, double now, int torpediesLeft, float newReload);

    // One physics step of the tubes: a tube not ready becomes ready once its reload has run,
    // as long as torpedoes are aboard. True when a tube became ready in this step.
    bool tubesStep(double now, int numTorpedo);
    bool anyReady() const { return premTorp1 || premTorp2; }
    // The tube's reload still to run, 0 when ready (what the button shows).
    double reloadLeft(int tube, double now) const;

    // The hatch: a mine may go with mines aboard and the hatch ready; after one it is shut
    // for `periodBomb`.
    bool mayLay(int numMine) const { return numMine > 0 && premBomb; }
    void laid(double now);
    // True when the hatch became ready in this step.
    bool hatchStep(double now, int numMine);
    double hatchLeft(double now) const;

    bool premTorp1 = false, premTorp2 = false;
    double timeStartTorp1 = 0, timeStartTorp2 = 0;
    float timeReal = 30;
    bool premBomb = false;
    double timeStartBomb = 0;
    float periodBomb = 10;
};

}  // namespace tf
