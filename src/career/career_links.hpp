#pragma once
// What the folders below the headquarters, the helm, the arcade machine and the sea map ask of
// them. The career lies below all of them, the helm below the headquarters and the map above
// both, so none may include the higher ones: the headquarters (`OfficeButton`), the helm
// (`ButtonManager`), the arcade machine (`ZXScript`) and the map (`MapWay`) implement these, and
// a caller finds them on the scene as world().findScript<HeadquartersLink>(),
// findScript<HelmLink>(), findScript<ArcadeLink>() or findScript<SeaMapLink>().
#include <string_view>

namespace tf {

class HeadquartersLink {
  public:
    static constexpr std::string_view kClassName = "OfficeButton";

    // Continuing a career puts the mission's area back from its number.
    virtual void taskOut() = 0;
    // The menu opens the headquarters, and passes its keys on while the menu is not in front.
    virtual void pressOffice() = 0;
    virtual void keyEscape() = 0;
    virtual void keyEnter() = 0;
    virtual void keyLeft() = 0;
    virtual void keyRight() = 0;
    // The helm: is the headquarters panel on screen (its keys belong to it then), and placing
    // the chosen boat at the first physics step.
    virtual bool headquartersOpen() const = 0;
    virtual void setBoat() = 0;
    // The at-sea mission panel's return to port: the click, then the headquarters opens.
    virtual void pressButtonYakor() = 0;

  protected:
    ~HeadquartersLink() = default;
};

class HelmLink {
  public:
    static constexpr std::string_view kClassName = "ButtonManager";

    // The harbour rule for the headquarters button, once a loaded position is known.
    virtual void premYakor() = 0;

  protected:
    ~HelmLink() = default;
};

class ArcadeLink {
  public:
    static constexpr std::string_view kClassName = "ZXScript";

    // The menu opens the mini-game once its fade has gone black.
    virtual void onGame() = 0;

  protected:
    ~ArcadeLink() = default;
};

// What the sea map has to fear: each of these brings accelerated time back to 1x.
enum class MapDanger {
    FoundByWarship,  // a warship has found the boat and hunts her
    Hit,             // the boat has been hit
    EnemyTorpedo,    // an enemy torpedo is heard
    LowBattery,      // the battery is under 10 % with the boat submerged
    Shoal,           // the water ahead is too shallow for the boat's depth
};

class SeaMapLink {
  public:
    static constexpr std::string_view kClassName = "MapWay";

    // Time acceleration back to 1x; the time slider unlocked (white label) or locked (red).
    virtual void setSlaider() = 0;
    virtual void enabledSlider() = 0;
    virtual void desableSlider() = 0;
    // The plotted route cleared without touching time or the telegraph (a boat replaced).
    virtual void resetOut() = 0;
    // Closes the map if it is open (the boat lost).
    virtual void closeMap() = 0;
    // The time scale the game runs at when nothing holds it: the chosen acceleration while the
    // map is open, else 1. Resuming from the pause goes back to it.
    virtual double timeScaleInForce() const = 0;
    // A danger to the boat: accelerated time drops to 1x.
    virtual void dangerToBoat(MapDanger danger) = 0;

  protected:
    ~SeaMapLink() = default;
};

}  // namespace tf
