#pragma once
// The at-sea interface: the top bar (headquarters and menu), instruments, message line, depth
// and view buttons, the sliding helm panel with the engine-order telegraph and the wheel, the
// pause panel, and the periscope and binocular overlays. Binds every control to the
// controller's operations.
//
// Laid out for canvases from 1108 x 831 (4:3) to 1280 x 720 (16:9) units and wider: the left
// column, the bottom-left view bar and the bottom-right helm panel never meet.
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.hpp"
#include "player/helm_texts.hpp"

namespace tf {
class World;
class GameObject;
class ButtonManager;
class UiNode;
}  // namespace tf

namespace tf::content {

// Puts the labels back into the chosen language whenever it changes.
class HelmLabels : public Script<HelmLabels> {
  public:
    static constexpr std::string_view kClassName = "HelmLabels";
    void update() override;
    struct Label {
        UiNode* node;
        helm::Text key;
        std::string prefix;  // written before the translated text ("10 " before the unit)
    };
    std::vector<Label> labels;
    void apply();

  private:
    int shown = -1;
};

// Turns the helm panel's arrow with the panel: pointing out (left) when closed, back when open.
class HelmPanelTab : public Script<HelmPanelTab> {
  public:
    static constexpr std::string_view kClassName = "HelmPanelTab";
    void update() override;
    UiNode* panel = nullptr;
    UiNode* arrow = nullptr;
    double closedX = 0, openX = 0;
};

void buildHelmInterface(World& world, GameObject& controller, ButtonManager& helm);

}  // namespace tf::content
