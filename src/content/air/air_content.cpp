/*
 * Hands the office script its two aircraft templates and has the balloons placed; a world without
 * that script still gets its balloons.
 */
#include "content/air/air_content.hpp"

#include "air/air_move.hpp"
#include "content/air/air_templates.hpp"
#include "office/office_button.hpp"

namespace tf::content {

void registerAirFields() {
    AirMove::registerFields();
}

void buildAirContent(World& world) {
    if (auto* office = world.findScript<OfficeButton>()) {
        office->air1 = airTemplate("PrefAir");
        office->air2 = airTemplate("Prefkestrel");
    }
    placeBalloons(world);
}

}  // namespace tf::content
