#pragma once
// The at-sea interface: instruments, message line, depth and view buttons, the sliding helm
// panel with the telegraph and the wheel, the pause panel, and the periscope and binocular
// overlays. Binds every control to the controller's operations.
#include <span>
#include <string_view>
#include <utility>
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
    std::vector<std::pair<UiNode*, helm::Text>> labels;
    void apply();

  private:
    int shown = -1;
};

void buildHelmInterface(World& world, GameObject& controller, ButtonManager& helm);

}  // namespace tf::content
