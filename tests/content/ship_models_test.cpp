/*
 * Checks the ship models first as plain data, then as the game wears them. The early tests fetch a
 * model by name and measure its meshes: closed surfaces, simpler far levels, and named points and
 * sizes that agree with the hull. The last tests attach the meshes to objects and instantiate the
 * scene's templates, comparing mesh pointers and local positions with the same shared models,
 * which works because a name yields one object however often it is looked up. The bow lies towards
 * -z, the stern towards +z, and heights are compared with the model's own waterline, which need
 * not be zero.
 */
#include "content/ship_models/ship_models.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>
#include <optional>

#include "content/game_scene.hpp"
#include "content/scene_templates.hpp"
#include "engine/game_object.hpp"
#include "engine/render/culling.hpp"
#include "engine/world.hpp"

namespace tf::content {
namespace {

// The loops below run over this list, so a new ship has to be added here to be checked; the count
// in the first test fails if the list and the registered models differ in number.
const char* const kTemplates[] = {"suh1Pr", "suh2Pr", "esm1", "esm2", "drdPref", "barkas"};

// A missing model is reported without stopping, since a fatal ASSERT needs a function returning
// void. The static empty model gives the caller a valid reference that outlives the call.
const ShipModel& model(const char* name) {
    const ShipModel* m = shipModel(name);
    EXPECT_NE(m, nullptr) << name;
    static const ShipModel empty;
    return m ? *m : empty;
}

// Every mesh of a model with what it is, for the checks that hold for all of them.
std::vector<std::pair<std::string, std::shared_ptr<const Mesh>>> allMeshes(const ShipModel& m) {
    std::vector<std::pair<std::string, std::shared_ptr<const Mesh>>> out;
    // The label tells a failure apart, as in "gun barrel 1 level 2". Levels without triangles are
    // listed too, so a caller has to expect them.
    const auto add = [&](const std::string& what, const ShipLods& l) {
        for (int i = 0; i < kShipLodCount; ++i)
            out.emplace_back(what + " level " + std::to_string(i),
                             l.level[static_cast<std::size_t>(i)]);
    };
    add("hull", m.hull);
    for (std::size_t i = 0; i < m.guns.size(); ++i) {
        add("gun mount " + std::to_string(i), m.guns[i].mount.meshes);
        add("gun barrel " + std::to_string(i), m.guns[i].barrel.meshes);
    }
    for (const ShipPart& p : m.propellers) add("propeller", p.meshes);
    for (const TorpedoMount& t : m.torpedoMounts) add("torpedo mount", t.mount.meshes);
    return out;
}

// Starts inside out so that the first vertex sets both corners. A mesh without vertices leaves it
// that way, with a negative size.
struct Box {
    glm::vec3 lo{1e9f}, hi{-1e9f};
};
Box boundsOf(const Mesh& m) {
    Box b;
    for (const glm::vec3& p : m.positions) {
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    return b;
}

// The highest surface of the mesh straight under (x, z) that is not above `y` + a hair, or
// with `above` the lowest one a little over it.
std::optional<double> surfaceBelow(const Mesh& m, const Vec3& p, bool above = false) {
    // Stays empty when no triangle lies over or under the point, which callers treat as standing
    // over nothing. Winding plays no part, so undersides count as surfaces too.
    std::optional<double> best;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::dvec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                         c = m.positions[m.indices[i + 2]];
        // Twice the signed area of the triangle seen from above. An upright wall has next to none,
        // and dividing by it below would give meaningless weights, so it is skipped.
        const double det = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::abs(det) < 1e-12) continue;
        // u and v are the weights of b and c at the point, seen from above. With a = (0, 0), b =
        // (4, 0), c = (0, 2) and the point (1, 1), det is 8, u is 2/8 = 0.25 and v is 4/8 = 0.5;
        // their sum of 0.75 puts it inside.
        const double u = ((p.x - a.x) * (c.z - a.z) - (c.x - a.x) * (p.z - a.z)) / det;
        const double v = ((b.x - a.x) * (p.z - a.z) - (p.x - a.x) * (b.z - a.z)) / det;
        // The slack keeps a point on the edge between two triangles from slipping past both
        // through rounding.
        if (u < -1e-6 || v < -1e-6 || u + v > 1 + 1e-6) continue;
        const double y = a.y + u * (b.y - a.y) + v * (c.y - a.y);
        // The two limits leave a gap: a surface more than 0.02 but no more than 0.1 over the point
        // counts neither as floor nor as ceiling, so the deck a point rests on is not taken for a
        // roof.
        if (above) {
            if (y > p.y + 0.1 && (!best || y < *best)) best = y;
        } else if (y <= p.y + 0.02 && (!best || y > *best)) {
            best = y;
        }
    }
    return best;
}

// Measures to vertices, not faces, so the answer can exceed the true distance to the surface but
// not fall short of it. Without vertices it stays at 1e9, which fails any nearness check.
double nearestVertex(const Mesh& m, const Vec3& p) {
    double best = 1e9;
    for (const glm::vec3& q : m.positions) best = std::min(best, glm::length(Vec3(q) - p));
    return best;
}

TEST(ShipModels, EveryShipTemplateHasAModelAndOtherNamesNone) {
    ASSERT_EQ(shipModelNames().size(), std::size(kTemplates));
    for (const char* name : kTemplates) {
        const ShipModel* m = shipModel(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_EQ(m->name, name);
        // Compares addresses, not contents: the template test below relies on the scene and the
        // test seeing the same meshes.
        EXPECT_EQ(shipModel(name), m) << "built once and shared";
    }
    EXPECT_EQ(shipModel("Igrok"), nullptr);
    EXPECT_EQ(shipModel(""), nullptr);
}

// Each part is a closed surface wound outwards, so culling back faces never opens a hole or
// shows a part's inside: after welding equal positions every directed edge is matched by the
// same edge the other way, and every welded piece encloses a positive volume.
TEST(ShipModels, EveryMeshIsClosedAndFacesOutward) {
    for (const char* name : kTemplates) {
        for (const auto& [what, mesh] : allMeshes(model(name))) {
            SCOPED_TRACE(std::string(name) + " " + what);
            ASSERT_TRUE(mesh);
            if (mesh->indices.empty()) continue;  // a level that hides the part
            ASSERT_EQ(mesh->indices.size() % 3, 0u);
            std::map<std::tuple<long, long, long>, int> ids;
            std::vector<int> weld(mesh->positions.size());
            for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
                const glm::vec3 p = mesh->positions[i];
                // Has to come before the rounding, because lround gives no defined result for
                // infinity or NaN.
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
                // Positions are welded on a grid of 0.0001, so 1.23456 becomes 12346. Without it,
                // faces that meet at a corner but use separate vertices would seem to have open
                // edges.
                const auto key = std::tuple{std::lround(p.x * 1e4), std::lround(p.y * 1e4),
                                            std::lround(p.z * 1e4)};
                // emplace leaves an existing entry alone and returns it, so equal positions share
                // an id. New ids run from 0 without gaps, which lets them index parent.
                weld[i] = ids.emplace(key, static_cast<int>(ids.size())).first->second;
            }
            std::map<std::pair<int, int>, int> edges;
            // A union-find forest: each welded vertex starts as its own piece, and every edge
            // joins the pieces at its ends. Vertices with the same root belong to one piece.
            std::vector<int> parent(ids.size());
            std::iota(parent.begin(), parent.end(), 0);
            const auto root = [&](int v) {
                while (parent[static_cast<std::size_t>(v)] != v)
                    v = parent[static_cast<std::size_t>(v)];
                return v;
            };
            for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
                int v[3];
                for (int k = 0; k < 3; ++k) {
                    ASSERT_LT(mesh->indices[t + k], mesh->positions.size());
                    v[k] = weld[mesh->indices[t + k]];
                }
                for (int k = 0; k < 3; ++k) {
                    const int a = v[k], b = v[(k + 1) % 3];
                    // Welding can shrink a sliver's edge to a point. Its other two edges then run
                    // to and fro between the same vertices and cancel out, so the sliver opens no
                    // hole.
                    if (a == b) continue;
                    // Counted rather than just noted, because two solids touching along an edge
                    // use it twice each way; only unequal counts mean a gap.
                    ++edges[{a, b}];
                    parent[static_cast<std::size_t>(root(a))] = root(b);
                }
            }
            int open = 0;
            for (const auto& [e, n] : edges) {
                const auto back = edges.find({e.second, e.first});
                if (back == edges.end() || back->second != n) ++open;
            }
            EXPECT_EQ(open, 0) << "edges without a matching neighbour";
            // Sums signed tetrahedra from the origin to each triangle, kept apart by piece so that
            // a large sound one cannot hide a small reversed one. The triangle (1, 0, 0), (0, 1,
            // 0), (0, 0, 1) gives 1/6. For a closed piece the sum does not depend on where the
            // origin lies.
            std::map<int, double> volume;
            for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
                const glm::dvec3 a = mesh->positions[mesh->indices[t]],
                                 b = mesh->positions[mesh->indices[t + 1]],
                                 c = mesh->positions[mesh->indices[t + 2]];
                // Outward faces wind so that cross(b - a, c - a) points out.
                volume[root(weld[mesh->indices[t]])] += glm::dot(a, glm::cross(b - a, c - a)) / 6;
            }
            // The limit sits a hair under zero so that rounding in a piece of almost no volume
            // passes, while a reversed solid gives a clearly negative sum.
            for (const auto& [piece, v] : volume) EXPECT_GT(v, -1e-6) << "a piece is inside out";
        }
    }
}

TEST(ShipModels, CoarserLevelsAreSimplerAndKeepTheOutline) {
    for (const char* name : kTemplates) {
        SCOPED_TRACE(name);
        const ShipModel& m = model(name);
        for (int level = 1; level < kShipLodCount; ++level) {
            // Each step must shed more than a quarter: from 1000 triangles the next level has to
            // stay below 750, and the one after below three quarters of that.
            EXPECT_LT(m.triangles(level), m.triangles(level - 1) * 0.75) << "level " << level;
            EXPECT_LT(m.hull.level[static_cast<std::size_t>(level)]->triangleCount(),
                      m.hull.level[static_cast<std::size_t>(level - 1)]->triangleCount());
            // The far copy keeps the silhouette: length, beam and height stay within a few
            // per cent of the finest.
            const Box fine = boundsOf(*m.hull.finest());
            const Box coarse = boundsOf(*m.hull.level[static_cast<std::size_t>(level)]);
            const glm::vec3 size = fine.hi - fine.lo;
            for (int axis = 0; axis < 3; ++axis) {
                // Both ends are checked separately, so a coarse hull of the right size but shifted
                // along an axis fails as well.
                EXPECT_NEAR(coarse.lo[axis], fine.lo[axis], 0.05 * size[axis]) << "axis " << axis;
                EXPECT_NEAR(coarse.hi[axis], fine.hi[axis], 0.05 * size[axis]) << "axis " << axis;
            }
        }
    }
}

// The numbers the behaviours and colliders are built from are the model's own.
TEST(ShipModels, MeasurementsAgreeWithTheHullMesh) {
    for (const char* name : kTemplates) {
        SCOPED_TRACE(name);
        const ShipModel& m = model(name);
        const Box b = boundsOf(*m.hull.finest());
        EXPECT_NEAR(b.hi.z - b.lo.z, m.length, 0.04 * m.length);
        // Together with the length this also pins the origin amidships: a ship 50 long must start
        // within 2 of z = -25.
        EXPECT_NEAR(b.lo.z, -m.length / 2, 0.04 * m.length) << "the bow towards -z";
        // The beam may be up to a fifth narrower than the mesh, which leaves room for parts that
        // overhang the sides: for a mesh 10 wide, 8 to 10.05 passes.
        EXPECT_LE(m.beam, (b.hi.x - b.lo.x) + 0.05);
        EXPECT_GE(m.beam, (b.hi.x - b.lo.x) * 0.8);
        EXPECT_NEAR(b.lo.y, m.waterline - m.draught, 0.1) << "the keel";
        EXPECT_NEAR(b.hi.y, m.topY, 0.3) << "the mast head";
        EXPECT_GT(m.deckY, m.waterline);
        // The hull's collider lies inside the mesh's box and fills most of it.
        const Vec3 lo = m.hullBoxCentre - m.hullBoxSize / 2.0,
                   hi = m.hullBoxCentre + m.hullBoxSize / 2.0;
        // The box is stored as centre and full size, so its corners lie half a size either way:
        // centre 4 and size 6 span 1 to 7.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(lo[axis], b.lo[axis] - 0.05) << "axis " << axis;
            EXPECT_LE(hi[axis], b.hi[axis] + 0.05) << "axis " << axis;
        }
        EXPECT_GT(m.hullBoxSize.z, 0.9 * m.length);
        EXPECT_LT(lo.y, m.waterline) << "the hull box reaches into the water";
        EXPECT_GT(hi.y, m.waterline);
        // A box flat along one axis has no volume and fails here.
        EXPECT_GT(m.upperBoxSize.x * m.upperBoxSize.y * m.upperBoxSize.z, 0);
    }
}

TEST(ShipModels, NamedPointsSitOnTheShip) {
    for (const char* name : kTemplates) {
        SCOPED_TRACE(name);
        const ShipModel& m = model(name);
        const Mesh& hull = *m.hull.finest();
        for (const Vec3& p : m.firePoints) {
            const auto under = surfaceBelow(hull, p);
            ASSERT_TRUE(under) << "fire at " << p.x << " " << p.y << " " << p.z << " over nothing";
            EXPECT_LT(p.y - *under, 0.25) << "fire at " << p.z << " floats above the deck";
            const auto over = surfaceBelow(hull, p, true);
            // Fails only for a surface between 0.1 and 0.5 over the fire. Anything higher, such as
            // a platform well above the flames, is allowed.
            EXPECT_TRUE(!over || *over > p.y + 0.5) << "fire at " << p.z << " shut in a deckhouse";
            EXPECT_GT(p.y, m.waterline);
        }
        ASSERT_FALSE(m.funnelTops.empty());
        for (const Vec3& p : m.funnelTops) {
            // Uses the nearest vertex because an open mouth need not have a face beneath its
            // middle.
            EXPECT_LT(nearestVertex(hull, p), 1.2) << "a funnel's mouth at " << p.z;
            EXPECT_GT(p.y, m.deckY + 1);
            EXPECT_LT(p.y, m.mastTop.y);
        }
        EXPECT_NEAR(m.mastTop.y, m.topY, 1e-9);
        for (const ShipGun& g : m.guns) {
            // The lift of 0.05, with the helper's own 0.02, still finds a deck up to 0.07 above
            // the mount's origin, so a mount slightly sunk into the deck passes.
            const auto under = surfaceBelow(hull, g.mount.position + Vec3(0, 0.05, 0));
            ASSERT_TRUE(under) << "a gun mount over nothing";
            EXPECT_LT(g.mount.position.y - *under, 0.3) << "a gun mount in the air";
        }
        for (const Vec3& p : m.chargeRacks) {
            // With the stern near half the length, this leaves the last tenth: on a ship 100 long,
            // beyond z = 40.
            EXPECT_GT(p.z, 0.4 * m.length) << "charges roll off the stern";
            const auto under = surfaceBelow(hull, p);
            ASSERT_TRUE(under);
            EXPECT_LT(p.y - *under, 0.6);
        }
        for (const ShipPart& s : m.propellers) {
            // The screw's centre must lie between keel and surface: with the waterline at 3 and a
            // draught of 2.5, from 0.5 to 2.8.
            EXPECT_LT(s.position.y, m.waterline - 0.2) << "a screw out of the water";
            EXPECT_GT(s.position.y, m.waterline - m.draught);
            EXPECT_GT(s.position.z, 0.3 * m.length) << "screws are aft";
            EXPECT_LT(std::abs(s.position.x), m.beam / 2);
        }
        EXPECT_LT(m.bow.z, -0.45 * m.length);
        EXPECT_GT(m.stern.z, 0.45 * m.length);
    }
}

// What the behaviours count on: the destroyers' gun 1 fires forward of the beam and gun 2
// covers the stern, two charge throwers; the dreadnought one gun, one thrower, the torpedo
// mount; the two destroyer classes tell apart by their funnels.
TEST(ShipModels, ArmamentWhereTheBehavioursAimIt) {
    for (const char* name : {"esm1", "esm2"}) {
        SCOPED_TRACE(name);
        const ShipModel& m = model(name);
        // Fatal, because the next lines index both guns.
        ASSERT_EQ(m.guns.size(), 2u);
        EXPECT_LT(m.guns[0].mount.position.z, -0.1 * m.length);
        EXPECT_GT(m.guns[1].mount.position.z, 0.2 * m.length);
        EXPECT_EQ(m.chargeRacks.size(), 2u);
        EXPECT_TRUE(m.torpedoMounts.empty());
        EXPECT_EQ(m.propellers.size(), 2u);
    }
    EXPECT_NE(model("esm1").funnelTops.size(), model("esm2").funnelTops.size());
    const ShipModel& d = model("drdPref");
    ASSERT_EQ(d.guns.size(), 1u);
    EXPECT_TRUE(d.guns[0].alongBack);
    EXPECT_LT(d.guns[0].mount.position.z, -0.2 * d.length) << "the fore turret";
    EXPECT_EQ(d.chargeRacks.size(), 1u);
    ASSERT_EQ(d.torpedoMounts.size(), 1u);
    EXPECT_EQ(d.torpedoMounts[0].launchPoints.size(), 3u);
    EXPECT_EQ(model("suh1Pr").funnelTops.size(), 1u);
    EXPECT_EQ(model("suh2Pr").funnelTops.size(), 2u);
    for (const char* name : {"suh1Pr", "suh2Pr", "barkas"}) {
        EXPECT_TRUE(model(name).guns.empty()) << name;
        EXPECT_FALSE(model(name).propellers.empty()) << name;
    }
}

// Shells leave from the muzzle and along the barrel, whichever way a barrel is modelled.
TEST(ShipModels, MuzzlesAtTheEndOfTheirBarrels) {
    for (const char* name : {"esm1", "esm2", "drdPref"}) {
        for (const ShipGun& g : model(name).guns) {
            SCOPED_TRACE(name);
            const Mesh& barrel = *g.barrel.meshes.finest();
            const Vec3 along = g.alongBack ? Vec3(0, 0, -1) : Vec3(0, 0, 1);
            double reach = -1e9;
            // Finds the barrel's furthest point along its own direction. A barrel reaching z = -4
            // with alongBack set gives 4, and a muzzle at z = -4 projects to 4 as well. Sideways
            // offset is not looked at.
            for (const glm::vec3& p : barrel.positions)
                reach = std::max(reach, glm::dot(Vec3(p), along));
            EXPECT_NEAR(glm::dot(g.muzzle, along), reach, 0.3) << "the muzzle at the barrel's end";
            const Vec3 flies = quatFromEuler(g.muzzleEuler) * Vec3(1, 0, 0);  // a shell's own x
            // A dot product of 0.99 allows about 8 degrees between the shell's path and the
            // barrel.
            EXPECT_GT(glm::dot(flies, along), 0.99) << "the shell flies along the barrel";
        }
    }
}

// Put on an object, the levels switch with distance in the renderer's own choice.
TEST(ShipModels, RendererSwitchesLevelsByDistance) {
    World world;
    GameObject& o = world.create("ship");
    const ShipModel& m = model("suh1Pr");
    MeshRenderer& r = addShipMeshes(o, m.hull);
    // The three distances bracket the switches: the first has to fall between 20 and 150, the
    // second between 150 and 900.
    EXPECT_EQ(render::selectLod(r, 20, 1).get(), m.hull.level[0].get());
    EXPECT_EQ(render::selectLod(r, 150, 1).get(), m.hull.level[1].get());
    EXPECT_EQ(render::selectLod(r, 900, 1).get(), m.hull.level[2].get());
}

// The templates the convoys create wear these models: the hull with its levels, the guns'
// mounts and barrels, the screws, the fires and smoke where the model puts them.
TEST(ShipModels, TheShipTemplatesWearTheirModels) {
    registerSharedFields();
    World world;
    buildGameScene(world);
    for (const char* name : kTemplates) {
        SCOPED_TRACE(name);
        const ShipModel& m = model(name);
        GameObject* ship = world.instantiate(sceneTemplate(name), {23071, 0, 2050});
        ASSERT_NE(ship, nullptr);
        // Gives null for a missing object as well as for one without a renderer, so the child
        // lookups below can be passed in directly.
        const auto drawn = [](const GameObject* o) -> const MeshRenderer* {
            return o ? o->get<MeshRenderer>() : nullptr;
        };
        const MeshRenderer* hull = drawn(ship);
        ASSERT_NE(hull, nullptr);
        EXPECT_EQ(hull->mesh.get(), m.hull.finest().get());
        // The finest mesh sits in the renderer itself, so lods holds just the two coarser levels,
        // the nearer first.
        ASSERT_EQ(hull->lods.size(), 2u);
        EXPECT_EQ(hull->lods.front().distance, kShipLodDistance[1]);
        EXPECT_EQ(hull->lods.back().mesh.get(), m.hull.level[2].get());
        EXPECT_EQ(hull->lods.back().distance, kShipLodDistance[2]);
        EXPECT_FALSE(hull->material.doubleSided) << "closed hulls cull their back faces";
        for (std::size_t i = 0; i < m.guns.size(); ++i) {
            // Object names count from 1 and the model's list from 0: guns[0] belongs to "gun1" and
            // "stvol1".
            const std::string n = std::to_string(i + 1);
            const GameObject* gun = ship->child("gun" + n);
            ASSERT_TRUE(drawn(gun));
            EXPECT_EQ(drawn(gun)->mesh.get(), m.guns[i].mount.meshes.finest().get());
            EXPECT_NEAR(glm::length(gun->localPosition() - m.guns[i].mount.position), 0, 1e-9);
            // The barrel's mesh hangs under the laid barrel, directly or turned for its class.
            const GameObject* barrel = gun->child("stvol" + n);
            ASSERT_NE(barrel, nullptr);
            const MeshRenderer* b = drawn(barrel) ? drawn(barrel) : drawn(barrel->child("laying"));
            ASSERT_TRUE(b);
            EXPECT_EQ(b->mesh.get(), m.guns[i].barrel.meshes.finest().get());
            // At rest the barrel lies level along its mount, whatever the elevation its class
            // lays it from: not turned back into its own shield.
            const Vec3 along = m.guns[i].alongBack ? Vec3(0, 0, -1) : Vec3(0, 0, 1);
            // Both directions are taken in world space, so every turn between mount and mesh
            // counts, while the ship's own heading affects both alike.
            const Vec3 barrelWay = b->gameObject().rotation() * along;
            const Vec3 mountWay = gun->rotation() * along;
            EXPECT_GT(glm::dot(barrelWay, mountWay), 0.99) << "gun " << n;
            // The check along the barrel cannot see a roll about its axis, so the up direction is
            // tested separately.
            const Vec3 up = b->gameObject().rotation() * Vec3(0, 1, 0);
            EXPECT_GT(up.y, 0.99) << "gun " << n << " upside down";
        }
        // The launch names its screw without a number. Only the first screw is compared, and the
        // armament test makes sure the launch has one.
        const GameObject* screw = ship->child(std::string(name) == "barkas" ? "vint" : "vint1");
        ASSERT_TRUE(drawn(screw));
        EXPECT_EQ(drawn(screw)->mesh.get(), m.propellers.front().meshes.finest().get());
        if (!m.torpedoMounts.empty()) {
            const GameObject* one = ship->find("torpTable/pointOne");
            ASSERT_NE(one, nullptr);
            EXPECT_NEAR(glm::length(one->localPosition() - m.torpedoMounts[0].launchPoints[0]), 0,
                        1e-9);
        }
        // A template without this object is passed over, so a missing fire does not fail here.
        if (const GameObject* fire = ship->child("fire1")) {
            EXPECT_NEAR(glm::length(fire->localPosition() - m.firePoints[0]), 0, 1e-9);
        }
        // Every ship is placed at the same spot, so each is removed before the next is created.
        world.destroy(ship);
    }
}

}  // namespace
}  // namespace tf::content
