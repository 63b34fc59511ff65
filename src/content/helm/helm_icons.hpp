#pragma once
// The round icon buttons of the helm: a brass ring, a navy face and a cream sign. The buttons
// at sea and the tutorial's pictures of them are painted by the same code, so the two agree.
#include <memory>

#include "content/art/painter.hpp"
#include "engine/scene.hpp"

namespace tf::content::helm_art {

enum class Icon {
    Tower,
    Map,
    Outside,
    Anchor,
    DeckGun,
    MachineGun,
    Waypoint,
    ResetRoute,
    CentreOnBoat,
    Periscope,
    Follow,
    Pause,
    Menu,
    Binoculars,
    Torpedo,
    Mine,
};

// Paints the icon centred at (cx, cy) with an outer radius of 40 x `scale` picture pixels.
void paintIcon(art::Painter& p, double cx, double cy, double scale, Icon icon);
// The icon alone on a clear square, painted once per program.
std::shared_ptr<const Texture> icon(Icon which);

}  // namespace tf::content::helm_art
