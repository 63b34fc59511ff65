#pragma once
// The at-sea mission panel and the button that opens it (key I).
#include "engine/object_ref.hpp"

namespace tf {
class ButtonManager;
class UiNode;
}  // namespace tf

namespace tf::content {

class HelmLabels;

// `bar` takes the button, in the upper right corner beside the binoculars; `hud` the panel over the
// middle of the screen.
void buildMissionPanel(UiNode& bar, UiNode& hud, ObjectRef controller, ButtonManager& helm,
                       HelmLabels& labels);

}  // namespace tf::content
