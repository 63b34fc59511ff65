#include "content/boats/boat_templates.hpp"

#include <algorithm>

namespace tf::content {

namespace {

const char* const kNames[] = {"MinnowMove", "DelphineMove", "OsetrMove", "KrabMove"};

// A plain hull with the child objects the rest of the game finds by path; the real boats
// replace it.
GameObject& buildStandIn(World& w, int number) {
    GameObject& root = w.create(kNames[number - 1]);
    root.setTag("Player");
    root.add<Collider>(Collider::box({1.2, 1.2, 8}));
    auto& rb = root.add<RigidBody>();
    rb.setMass(3000);
    rb.setDrag(0.1);
    rb.setAngularDrag(0.1);
    rb.setUseGravity(false);
    for (const char* child : {"pointTorp1", "pointTorp2", "Rubka", "Puzyrki", "PointMine"})
        w.create(child, &root);
    GameObject& per = w.create("Per", &root);
    w.create("Periscope", &per);
    return root;
}

}  // namespace

Template boatTemplate(int number) {
    number = std::clamp(number, 1, 4);
    return Template{kNames[number - 1], [number](World& w) -> GameObject& { return buildStandIn(w, number); }};
}

}  // namespace tf::content
