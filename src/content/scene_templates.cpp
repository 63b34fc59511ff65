/*
 * Turns a name into a Template by asking the boat, ship, aircraft and weapon tables in turn, and
 * adds one model of its own, the target hull. A Template only carries a name and a build function;
 * objects appear when that function is run on a World. sceneTemplateNames() walks the same tables,
 * so a new table has to be added to both functions.
 */
#include "content/scene_templates.hpp"

#include "content/air/air_templates.hpp"
#include "content/boats/boat_templates.hpp"
#include "content/meshes/mesh_builder.hpp"
#include "content/ships/ship_templates.hpp"
#include "content/weapons/weapon_templates.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "player/boat_classes.hpp"

namespace tf::content {

namespace {

constexpr std::string_view kTargetHull = "targetHull";

std::shared_ptr<const Mesh> targetHullMesh() {
    // Built on the first call and then shared by every target hull.
    static const std::shared_ptr<const Mesh> mesh = [] {
        meshes::MeshBuilder b;
        b.setWaterline(0, Colour::rgba8(96, 40, 34, 255));
        b.setColour(Colour::rgba8(70, 72, 76, 255));
        // The hull spans y from -1.0 to 1.4; the next box starts at 1.4 and the cylinder at its
        // top, 2.0, so the parts stack without gaps.
        b.box({0, 0.2, 0}, {1.6, 2.4, 10});
        b.setColour(Colour::rgba8(150, 146, 136, 255));
        b.box({0, 1.7, 1.2}, {1.2, 0.6, 2.5});
        b.setColour(Colour::rgba8(40, 38, 36, 255));
        b.cylinder({0, 2.0, 0.4}, {0, 3.4, 0.4}, 0.28, 12);
        return b.build("targetHull");
    }();
    return mesh;
}

GameObject& buildTargetHull(World& w) {
    GameObject& root = w.create(std::string(kTargetHull));
    root.setTag("Enemy");
    Material m;
    m.doubleSided = true;
    root.add<MeshRenderer>(targetHullMesh(), m);
    // The same box as the hull block of the mesh; the upper box and the cylinder lie outside it
    // and stop nothing.
    root.add<Collider>(Collider::box({1.6, 2.4, 10}, {0, 0.2, 0}));
    return root;
}

}  // namespace

Template targetHullTemplate() {
    Template t;
    t.name = std::string(kTargetHull);
    t.build = [](World& w) -> GameObject& { return buildTargetHull(w); };
    return t;
}

Template sceneTemplate(std::string_view name) {
    // The first match wins, so a name used in two tables gives the earlier one. The weapon table
    // comes last and its answer is returned unchecked, which is how an unknown name ends as an
    // invalid template.
    for (int n = 1; n <= 4; ++n)
        if (boatClass(n).hullScript == name) return boatTemplate(n);
    if (name == kTargetHull) return targetHullTemplate();
    if (Template ship = shipTemplate(name); ship.valid()) return ship;
    if (Template t = airTemplate(name); t.valid()) return t;
    return weaponTemplate(name);
}

std::vector<std::string> sceneTemplateNames() {
    std::vector<std::string> names;
    for (int n = 1; n <= 4; ++n) names.emplace_back(boatClass(n).hullScript);
    for (std::string_view w : weaponTemplateNames()) names.emplace_back(w);
    for (std::string_view s : shipTemplateNames()) names.emplace_back(s);
    for (std::string_view a : airTemplateNames()) names.emplace_back(a);
    names.emplace_back(kTargetHull);
    return names;
}

}  // namespace tf::content
