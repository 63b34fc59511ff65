/*
 * Builds a carrier's map symbol and keeps it in place each frame. addMapSymbol hangs a holder
 * under the carrier, with an icon and, if the style asks for it, a bearing line; update then
 * places both from the carrier's world position while mapMode is on and hides them otherwise. The
 * static iconScale sizes every symbol alike.
 */
#include "map/map_symbol.hpp"

#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "map/map_way_fields.hpp"
#include "player/button_manager_fields.hpp"

namespace tf {

void MapSymbol::update() {
    GameObject* carrier = gameObject().parent();
    const bool open = MapWayFields::mapMode && carrier;
    if (GameObject* i = icon.get()) {
        if (i->activeSelf() != open) i->setActive(open);
        if (open) {
            const Vec3 p = carrier->position();
            i->setPosition({p.x, height, p.z});
            const double yaw = turnWithCarrier ? carrier->eulerAngles().y + headingOffset : 0;
            i->setEulerAngles({0, yaw, 0});
            // Dividing by the carrier's world scale cancels what the icon inherits: under a
            // carrier scaled by 2, an icon scale of 4 is stored as 2 and still shows as 4.
            i->setLocalScale(Vec3(iconScale, 1, iconScale) / carrier->lossyScale());
        }
    }
    if (GameObject* b = bearing.get()) {
        if (b->activeSelf() != open) b->setActive(open);
        if (open) {
            if (auto* line = b->get<LineRenderer>()) {
                const Vec3 p = carrier->position();
                line->setPositionCount(2);
                // The line runs from the player's boat to this carrier, both at bearingHeight, so
                // differences in depth or altitude do not tilt it.
                line->setPosition(
                    0, {ButtonManagerFields::xPos, bearingHeight, ButtonManagerFields::zPos});
                line->setPosition(1, {p.x, bearingHeight, p.z});
                line->width = 1.2 * iconScale;
            }
        }
    }
}

MapSymbol& addMapSymbol(World& world, GameObject& carrier, const MapSymbolStyle& style) {
    World::BuildScope scope(world);
    GameObject& holder = world.create("MapSymbol", &carrier);
    auto& symbol = holder.add<MapSymbol>();
    GameObject& icon = world.create("mapIcon", &holder);
    auto& sprite = icon.add<SpriteRenderer>();
    sprite.sprite = style.sprite;
    sprite.size = style.size;
    sprite.colour = style.colour;
    sprite.facing = SpriteRenderer::Facing::FlatXZ;
    sprite.fog = false;
    sprite.layer = kMapLayer;
    sprite.order = 20;
    // A carrier created while the map is open shows its symbol from the start.
    icon.setActive(MapWayFields::mapMode);
    symbol.icon = &icon;
    symbol.turnWithCarrier = style.turnWithCarrier;
    symbol.headingOffset = style.headingOffset;
    if (style.bearingLine) {
        GameObject& line = world.create("mapBearing", &holder);
        auto& l = line.add<LineRenderer>();
        l.colour = style.lineColour;
        l.layer = kMapLayer;
        line.setActive(MapWayFields::mapMode);
        symbol.bearing = &line;
    }
    return symbol;
}

}  // namespace tf
