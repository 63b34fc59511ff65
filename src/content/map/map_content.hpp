#pragma once
// The sea map in the scene: `MapWay` on the controller, its orthographic camera, the chart and
// the paper under it, the route and bearing lines, the boat's icon and the mission-area marker,
// its own controls (drawn under the pause panel), the helm's button that opens it, and its keys.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/behaviour.hpp"
#include "engine/math.hpp"
#include "map/map_texts.hpp"

namespace tf {
class World;
class GameObject;
class ButtonManager;
class UiNode;
struct Texture;
}  // namespace tf

namespace tf::content {

// After the helm, the terrain and the harbour exist.
void buildMapContent(World& world, GameObject& controller, ButtonManager& helm);

// The mouse over the map: the wheel zooms about the pointer, the right button takes back the
// last plotted point. The window sends the pointer events its interface did not take.
void mapWheel(World& world, Vec2 screenPx, double steps);
void mapRightClick(World& world);

// The sea chart the map shows, drawn once per language and program (it takes a moment).
std::shared_ptr<const Texture> seaChartTexture(int language);

// Puts the map's labels back into the chosen language whenever it changes.
class MapLabels : public Script<MapLabels> {
  public:
    static constexpr std::string_view kClassName = "MapLabels";
    void update() override;
    struct Label {
        UiNode* node;
        map::Text key;
    };
    std::vector<Label> labels;
    void apply();

  private:
    int shown = -1;
};

}  // namespace tf::content
