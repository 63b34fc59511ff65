#pragma once
// Every text the sea map shows, in the game's five languages
// (0 English, 1 Russian, 2 Portuguese, 3 French, 4 Italian).
#include <string_view>

namespace tf::map {

enum class Text {
    MapButton,      // the helm's button that opens the map
    CloseMap,       // back to the helm
    PlotRoute,      // the route-edit toggle
    ClearRoute,     // clears the plotted route
    CentreOnBoat,   // the camera back over the boat
    TimeCaption,    // over the time slider
    ZoomCaption,    // over the zoom slider
    ShoalAhead,     // the autopilot stopped the boat before shallow water
    RouteOverLand,  // a route leg refused: it crosses land
    BatteryLow,     // time back to normal: the battery is nearly flat
    TimeLocked,     // + or - while a convoy holds time at 1x
    MapHint,        // the keys of the map, along its bottom
};

// The text in language `lng`; an index outside 0..4 reads as English.
std::string_view text(Text key, int lng);
// The same in the language the career has chosen.
std::string_view text(Text key);

}  // namespace tf::map
