#pragma once
// A symbol on the sea map for anything that moves at sea: ships, torpedoes, aircraft. The
// carrier gets a child "MapSymbol" with this script; its icon lies flat over the carrier at the
// map's line height, turned with the carrier's heading and scaled with the map's zoom, and it
// shows only while the map is open. A ship's symbol can also draw its bearing line to the
// player's boat (the line from the boat to every afloat ship the map shows).
#include <memory>
#include <span>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/math.hpp"
#include "engine/object_ref.hpp"

namespace tf {

struct Texture;
class World;
class GameObject;

class MapSymbol : public Script<MapSymbol> {
  public:
    static constexpr std::string_view kClassName = "MapSymbol";

    ObjectRef icon;               // the flat sprite; shown only while the map is open
    ObjectRef bearing;            // the line to the player's boat, or empty
    double height = 10;           // the map's line height (icons and lines)
    double bearingHeight = 5;     // ships' bearing lines lie under the route
    bool turnWithCarrier = true;  // the icon points along the carrier's heading
    // Ships, launches and torpedoes are pushed along their local backward axis (their bow
    // points that way): 180. Aircraft fly along their forward axis: 0.
    double headingOffset = 180;
    // The icons' scale the map sets each frame from its zoom (1 at the camera's first size).
    static inline double iconScale = 1;

    void update() override;
};

struct MapSymbolStyle {
    std::shared_ptr<const Texture> sprite;
    Vec2 size{6, 6};  // units at icon scale 1
    Colour colour{1, 1, 1, 1};
    bool bearingLine = false;  // ships: a line to the player's boat
    Colour lineColour{0.55f, 0.1f, 0.1f, 0.8f};
    bool turnWithCarrier = true;
    double headingOffset = 180;  // see MapSymbol::headingOffset
};

// Gives `carrier` its map symbol (see MapSymbol) and returns the script.
MapSymbol& addMapSymbol(World& world, GameObject& carrier, const MapSymbolStyle& style);

// The layer the map camera draws: the chart, the route, the icons. The game camera draws
// everything; the map's objects are shown only while it is open.
inline constexpr int kMapLayer = 7;

}  // namespace tf
