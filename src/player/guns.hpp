#pragma once
// The deck gun and the machine gun: who may man them, the gun's loading bar, its recoil and
// training, the machine gun's training and its bursts. The controller applies the answers to
// the boat's gun parts, the shells and bullets, the bar and the counters.
#include <optional>

#include "engine/math.hpp"

namespace tf {

class Guns {
  public:
    // Both gun views admit the boat while her deck can be manned: the tower's threshold.
    static bool deckManned(float currentDept, float standDept) {
        return currentDept > standDept - 0.4f;
    }

    // ---- Deck gun ----
    enum class Bar { Loading, Loaded, Empty };  // white, green, red
    // One physics step of loading at `rate` bar units a second. True when the gun has just
    // become loaded.
    bool loadStep(float rate, double stepSeconds);
    bool mayFire(int numGun) const { return numGun > 0 && premGunLoad; }
    // A shell has left: the count drops; with shells left the next loading starts, with none
    // the bar stays full and red (and a shell brought aboard later fires at once).
    int shellFired(int numGun);
    // The bar rectangle: its width and its centre's offset from the bar's middle, growing
    // from a fixed left edge.
    double barWidth() const { return numSizeLoad; }
    double barCentre() const { return numSizeLoad / 2 - longImageGun / 2; }
    // The shot's recoil starts; each step the clock runs and, while recoiling, the barrel
    // stands this far back (its local z), until `time_back` has passed.
    void startRecoil();
    std::optional<double> recoilStep(double frameSeconds);
    static constexpr double kBarrelHome = 0.023, kBarrelBack = 0.2484131, kBarrelHeight = 0.3578503;

    // One drag event of `dx`, `dy` pixels (y up): the traverse (degrees about the traversing
    // part's up axis) and the elevation (degrees up, about the elevating part's left axis),
    // given the x component of the elevating part's local rotation. Moves of 5 pixels or
    // less do nothing; the elevation stops at about 17 degrees up and 6 down.
    struct Training {
        double traverse = 0, elevation = 0;
    };
    Training trainGun(double dx, double dy, double frameSeconds, double elevationQx) const;

    // ---- Machine gun ----
    // One drag event: moves of 3 pixels or less do nothing; `y_rot` stays in -8 .. 70.
    void trainMachineGun(double dx, double dy, double frameSeconds);
    Vec3 machineGunEuler() const { return {-y_rot, x_rot, 0}; }
    // The trigger pressed at `now`: firing with cartridges aboard, else nothing (and the
    // player is told there are none).
    bool triggerPressed(int numberMash, double now);
    void triggerReleased() { premOnMash = false; }
    // One physics step of the burst: true when a bullet leaves in it, at most one a step and
    // only once more than `timeMashGun` has passed since the last. `premSoundMash` is
    // whether the gun is heard firing after the step.
    struct Burst {
        bool bullet = false;
        bool premSoundMash = false;
        bool stopped = false;  // the last cartridge went: the trigger is let go
    };
    Burst burstStep(double now, int numberMash);

    float speedGunReal = 20;
    float longImageGun = 125;
    float time_back = 0.8f;
    float dispersion = 1;
    float timeMashGun = 0.1f;
    float speed_look_x = 90, speed_look_y = 90;
    float mashPointx = 0, mashPointy = 0.03f, mashPointz = -0.007f;

    bool premGunLoad = false;
    // The bar's length, summed in double: 625 steps of 0.2 in float fall short of 125.
    double numSizeLoad = 0;
    float timeGunReal = 10;
    Bar bar = Bar::Loading;
    bool premision_back = false;
    double my_time = 0;
    bool onBinokleGun = false;
    bool premOnMash = false;
    double timeStartMash = 0;
    float x_rot = 0, y_rot = 0;
};

}  // namespace tf
