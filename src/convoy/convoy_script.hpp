#pragma once
// A convoy: a light object ("1" .. "13", tag "Konvoi") that glides along its route at a slow
// speed without physics. Its ships exist only near the player's boat: within `distCreate` it
// materialises a group of one to six ships on its station points "target_1" .. "target_6", one
// a frame, and the crew reports the sighting; beyond `distDestroy` the group counts as gone.
// While the boat is far it now and then drops a short-lived marker at its own position, and
// near a group of its own still afloat it holds the sea map's time acceleration at 1x.
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convoy/convoy_script_fields.hpp"
#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"
#include "engine/world.hpp"

namespace tf {

class ConvoyScript : public Script<ConvoyScript>, public ConvoyScriptFields {
  public:
    static constexpr std::string_view kClassName = "ConvoyScript";
    static constexpr int kGroupRows = 6;

    // The convoy takes its name, and so its route, at its start: the headquarters names each
    // convoy right after creating it.
    void start() override;
    void update() override;

    // Templates set on the scene object: the marker and the five ship types.
    Template prefKonvoi, suh1Pr, suh2Pr, esm1, esm2, drdPref;

    float deptTarget = 1;  // height of the aim point the object turns toward
    float distConvMin = 20;
    float minSpeed = 0.45f, maxSpeed = 0.78f;
    float timeMinCreate = 1000, timeMaxCreate = 3500;
    int minNumber = 1, maxNumber = 6;  // group size, both ends included
    float distCreate = 1200, distDestroy = 2000;
    // No ship is made within this horizontal distance of the boat: the group waits.
    float distClearOfBoat = 100;
    // Whether a ship of the group still floats (set by content, which knows the ship types);
    // without it a ship floats while it exists.
    std::function<bool(const GameObject& ship)> shipAfloat;

    // Read-outs of the working state.
    const std::string& name() const { return nameConvoi; }
    int routeNumber() const { return numberName; }
    bool sailing() const { return sailing_; }
    const std::vector<Vec3>& route() const { return arrayPoint; }
    int currentPoint() const { return curNumPoint; }
    Vec3 target() const { return targetPoint; }
    float speed() const { return speedMove; }
    float distance() const { return dist; }
    float labelDistance() const { return distLabel; }
    float sliderDistance() const { return distOnSlider; }
    double nextMarkerTime() const { return timeReal; }
    int groupSize() const { return numberBoat; }
    int nextShip() const { return numBoat; }
    bool groupPresent() const { return premCreate; }
    bool groupDrawn() const { return premNumber; }
    bool holdsSliderLock() const { return !statSlider; }
    // Ships of the present or materialising group that still exist and float.
    int shipsAfloat() const;

    // Row k (1 .. 6) of the group table.
    struct GroupRow {
        Template ConvoyScript::*shipType;
        std::string_view stationSuffix;  // "/target_k"
        std::string_view nameSuffix;     // "k0"
    };
    static const GroupRow& groupRow(int k);

  private:
    void armMarkerTimer();
    void saveDataPoint();
    void dropMarker();
    void wayPoint();
    void sliderRule();
    void departGroup();
    void materialiseShip();
    bool boatTooCloseToStations() const;
    void textWiev();
    void normNumBoat();
    void holdSlider();
    void releaseSlider();
    bool anotherConvoyHoldsLock() const;

    std::string nameConvoi;
    int numberName = 0;
    bool sailing_ = false;  // a route was found for the name
    std::vector<Vec3> arrayPoint;
    Vec3 targetPoint{0};
    int curNumPoint = 1;
    float distConv = 0;
    float speedMove = 0;
    double timeCreate = 0, timeStart = 0, timeReal = 0;
    int numBoat = 1;
    int numberBoat = 0;
    // The boat counts as far until it is first measured: with no boat no group appears.
    float dist = std::numeric_limits<float>::infinity();
    float distLabel = 1800, distOnSlider = 250;
    bool premCreate = false, premNumber = false;
    bool statSlider = true;
    ObjectRef player, scrObject;
    std::array<ObjectRef, kGroupRows> group_{};
};

}  // namespace tf
